// The tools' shared pieces: file dates, the zoom view, undo history, TGA previews and the
// hooks that answer dialogs.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "../editor_test_kit.h"
#include "qtkit/dates.h"
#include "qtkit/dialogs.h"
#include "qtkit/history.h"
#include "qtkit/launch.h"
#include "qtkit/messages.h"
#include "qtkit/tga_preview.h"
#include "qtkit/tool_app.h"
#include "qtkit/zoom_view.h"

namespace {

// A TGA written by hand: the 18-byte header, an identification field, a colour map and
// the pixels as given (blue, green, red[, alpha]).
QByteArray tga(int type, int bits, int w, int h, int descriptor, const QByteArray& pixels, int id_length = 0,
               int map_type = 0, int map_length = 0, int map_bits = 0) {
  QByteArray b(18, '\0');
  b[0] = static_cast<char>(id_length);
  b[1] = static_cast<char>(map_type);
  b[2] = static_cast<char>(type);
  b[5] = static_cast<char>(map_length & 0xFF);
  b[6] = static_cast<char>(map_length >> 8);
  b[7] = static_cast<char>(map_bits);
  b[12] = static_cast<char>(w & 0xFF);
  b[13] = static_cast<char>(w >> 8);
  b[14] = static_cast<char>(h & 0xFF);
  b[15] = static_cast<char>(h >> 8);
  b[16] = static_cast<char>(bits);
  b[17] = static_cast<char>(descriptor);
  b += QByteArray(id_length, 'i');
  b += QByteArray(map_length * ((map_bits + 7) / 8), 'm');
  return b + pixels;
}

QByteArray px32(int r, int g, int bl, int a) {
  QByteArray p;
  for (int v : {bl, g, r, a}) p.append(static_cast<char>(v));
  return p;
}
QByteArray px24(int r, int g, int bl) {
  QByteArray p;
  for (int v : {bl, g, r}) p.append(static_cast<char>(v));
  return p;
}

// A view whose viewport is exactly w x h: no frame, no scroll bars.
void make_plain(qtkit::ZoomView& v, int w, int h) {
  v.setFrameShape(QFrame::NoFrame);
  v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v.resize(w, h);
}

QImage filled(int w, int h, QRgb c) {
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(c);
  return i;
}

}  // namespace

class TestQtkit : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    qtkit::set_message_hook({});
    qtkit::set_question_hook({});
    qtkit::set_colour_hook({});
    qtkit::set_file_hook({});
    qtkit::set_launch_hook({});
  }

  void fileDatesConvertBothWays_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<QDateTime>("date");
    QTest::newRow("the first day") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QTest::newRow("noon two days on") << 2.5 << QDateTime(QDate(1900, 1, 1), QTime(12, 0));
    QTest::newRow("45000") << 45000.0 << QDateTime(QDate(2023, 3, 15), QTime(0, 0));
    QTest::newRow("18:00") << 45000.75 << QDateTime(QDate(2023, 3, 15), QTime(18, 0));
    QTest::newRow("before the first day") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    QTest::newRow("seconds") << (45000.0 + 11.0 / 86400) << QDateTime(QDate(2023, 3, 15), QTime(0, 0, 11));
  }
  void fileDatesConvertBothWays() {
    QFETCH(double, stored);
    QFETCH(QDateTime, date);
    QCOMPARE(qtkit::from_file_date(stored), date);
    QVERIFY(std::fabs(qtkit::to_file_date(date) - stored) < 1e-9);
  }

  void fileDatesOutOfRange() {
    // Rounded to the millisecond, a hair before midnight is the next day.
    QCOMPARE(qtkit::from_file_date(4.9999999999), QDateTime(QDate(1900, 1, 4), QTime(0, 0)));
    QCOMPARE(qtkit::from_file_date(-1.9999999999), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    QVERIFY(!qtkit::from_file_date(std::nan("")).isValid());
    QVERIFY(!qtkit::from_file_date(1e300).isValid());
    QVERIFY(!qtkit::from_file_date(3000000.0).isValid());  // past the year 9999
    QVERIFY(qtkit::from_file_date(2958465.5).isValid());   // 31 December 9999
    QCOMPARE(qtkit::to_file_date(QDateTime()), 0.0);
    QCOMPARE(qtkit::time_of_seconds(3725), QTime(1, 2, 5));
    QCOMPARE(qtkit::time_of_seconds(86400 + 7), QTime(0, 0, 7));
    QCOMPARE(qtkit::seconds_of_time(QTime(23, 59, 59)), 86399);
  }

  void zoomStaysWithinItsRange() {
    qtkit::ZoomView v;
    make_plain(v, 200, 100);
    v.set_image(filled(50, 50, qRgb(1, 2, 3)));
    v.set_zoom_range(0.25, 4.0);
    for (int i = 0; i < 10; ++i) v.zoom_in();
    QCOMPARE(v.zoom(), 4.0);
    for (int i = 0; i < 20; ++i) v.zoom_out();
    QCOMPARE(v.zoom(), 0.25);
    v.set_zoom(std::nan(""));
    QCOMPARE(v.zoom(), 0.25);
    v.set_zoom(1e9);
    QCOMPARE(v.zoom(), 4.0);
    QCOMPARE(v.canvas()->size(), QSize(200, 200));
    v.zoom_reset();
    QCOMPARE(v.zoom(), 1.0);
    // A narrower range pulls the zoom in.
    v.set_zoom_range(2.0, 3.0);
    QCOMPARE(v.zoom(), 2.0);
  }

  void fitTakesTheSmallerRatioAndNeverDividesByZero() {
    struct Case {
      QSize image, view;
      double before, after;
    };
    const Case cases[] = {
        {{200, 100}, {210, 110}, 3.0, 1.0},   // exactly the room inside the 5-pixel margin
        {{400, 100}, {210, 110}, 3.0, 0.5},   // the width decides
        {{100, 400}, {210, 110}, 3.0, 0.25},  // the height decides
        {{0, 0}, {210, 110}, 3.0, 3.0},       // no picture: no change
        {{200, 100}, {8, 8}, 3.0, 3.0},       // no room inside the margin: no change
        {{1, 1}, {210, 110}, 1.0, 4.0},       // a tiny picture: the largest zoom
        {{2000, 1000}, {20, 20}, 1.0, 0.01},  // a large one in a small view: the smallest
    };
    for (const Case& c : cases) {
      qtkit::ZoomView v;
      make_plain(v, c.view.width(), c.view.height());
      v.show();  // the viewport takes its size when shown
      QVERIFY(QTest::qWaitForWindowExposed(&v));
      QCOMPARE(v.viewport()->size(), c.view);
      v.set_zoom_range(0.01, 4.0);
      if (!c.image.isEmpty()) v.set_image(filled(c.image.width(), c.image.height(), qRgb(9, 9, 9)));
      v.set_zoom(c.before);
      v.fit();
      QCOMPARE(v.zoom(), c.after);
    }
  }

  void picturePaintsAtItsZoomAndTilesAtAnyZoom() {
    qtkit::ZoomView v;
    make_plain(v, 40, 30);
    v.set_zoom_range(0.01, 8.0);
    QImage img(2, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 255, 0));
    img.setPixel(0, 1, qRgb(0, 0, 255));
    img.setPixel(1, 1, qRgb(255, 255, 255));
    v.set_image(img);
    v.set_zoom(4.0);
    QCOMPARE(v.canvas()->size(), QSize(8, 8));
    QImage shot = v.canvas()->grab().toImage();
    QCOMPARE(shot.pixel(1, 1), qRgb(255, 0, 0));
    QCOMPARE(shot.pixel(5, 1), qRgb(0, 255, 0));
    QCOMPARE(shot.pixel(6, 6), qRgb(255, 255, 255));
    v.set_tiled(true);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(v.canvas()->size(), QSize(40, 30));
    shot = v.canvas()->grab().toImage();
    QCOMPARE(shot.pixel(9, 1), qRgb(255, 0, 0));     // the second copy
    QCOMPARE(shot.pixel(37, 11), qRgb(0, 255, 0));  // tile (4, 1), its top right quarter
    // At the smallest zoom the 2 x 2 picture is one pixel, tiled over the whole view.
    v.set_zoom(0.01);
    shot = v.canvas()->grab().toImage();
    QCOMPARE(shot.size(), QSize(40, 30));
    QCOMPARE(shot.pixel(39, 29), shot.pixel(0, 0));
  }

  void mouseAndWheelWorkInPictureCoordinates() {
    qtkit::ZoomView v;
    make_plain(v, 100, 100);
    v.set_zoom_range(0.01, 8.0);
    v.set_image(filled(400, 400, qRgb(0, 0, 0)));
    v.set_zoom(2.0);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QPointF pressed_at;
    Qt::MouseButton pressed_button = Qt::NoButton;
    connect(&v, &qtkit::ZoomView::pressed, this, [&](QPointF at, Qt::MouseButton b, Qt::KeyboardModifiers) {
      pressed_at = at;
      pressed_button = b;
    });
    v.horizontalScrollBar()->setValue(100);
    v.verticalScrollBar()->setValue(60);
    QTest::mouseClick(v.canvas(), Qt::RightButton, Qt::NoModifier, QPoint(120, 70));
    QCOMPARE(pressed_at, QPointF(60, 35));
    QCOMPARE(pressed_button, Qt::RightButton);
    // Ctrl and the wheel zoom by 1.25 a notch around the cursor: the picture point under
    // it stays there.
    const QPoint vp(30, 40);
    const QPointF before = v.to_picture(QPointF(vp) - QPointF(v.canvas()->pos()));
    QWheelEvent wheel(QPointF(vp), QPointF(v.viewport()->mapToGlobal(vp)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.viewport(), &wheel);
    QCOMPARE(v.zoom(), 2.5);
    const QPointF after = v.to_picture(QPointF(vp) - QPointF(v.canvas()->pos()));
    QVERIFY2(std::fabs(after.x() - before.x()) < 0.5 && std::fabs(after.y() - before.y()) < 0.5,
             qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
    // Without Ctrl the wheel scrolls.
    const int scrolled = v.verticalScrollBar()->value();
    QWheelEvent plain(QPointF(vp), QPointF(v.viewport()->mapToGlobal(vp)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.viewport(), &plain);
    QCOMPARE(v.zoom(), 2.5);
    QVERIFY(v.verticalScrollBar()->value() > scrolled);
    // The middle button drags the view: the grabbed point follows the cursor.
    const int h0 = v.horizontalScrollBar()->value();
    QTest::mousePress(v.canvas(), Qt::MiddleButton, Qt::NoModifier, QPoint(h0 + 50, 200));
    QMouseEvent move(QEvent::MouseMove, QPointF(h0 + 30, 200), v.canvas()->mapToGlobal(QPointF(h0 + 30, 200)),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(v.canvas(), &move);
    QCOMPARE(v.horizontalScrollBar()->value(), h0 + 20);
  }

  // Keeping fitted: a new picture of another size and a new view size fit again, until
  // the zoom is set by hand; fit() follows again.
  void keptFittedUntilZoomedByHand() {
    qtkit::ZoomView v;
    make_plain(v, 210, 110);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.set_zoom_range(0.01, 40.0);
    v.set_keep_fitted(true);
    v.set_image(filled(20, 10, qRgb(1, 2, 3)));
    QCOMPARE(v.zoom(), 10.0);
    v.resize(110, 60);
    QCOMPARE(v.zoom(), 5.0);
    v.set_image(filled(50, 5, qRgb(1, 2, 3)));
    QCOMPARE(v.zoom(), 2.0);
    v.zoom_in();
    QVERIFY(!v.following_fit());
    v.resize(210, 110);
    v.set_image(filled(50, 5, qRgb(4, 5, 6)));
    QCOMPARE(v.zoom(), 4.0);  // set by hand: it stays for the view and a picture of its size
    v.fit();
    QCOMPARE(v.zoom(), 4.0);
    v.resize(110, 60);
    QCOMPARE(v.zoom(), 2.0);
    v.zoom_reset();
    v.set_image(filled(20, 10, qRgb(1, 2, 3)));  // another size: fitted again
    QCOMPARE(v.zoom(), 5.0);
  }

  void sliderShowsAndSetsTheZoom() {
    qtkit::ZoomView v;
    v.set_zoom_range(0.01, 4.0);
    v.set_image(filled(10, 10, 0));
    QSlider s(Qt::Horizontal);
    qtkit::bind_zoom_slider(&v, &s);
    QCOMPARE(s.minimum(), 1);
    QCOMPARE(s.maximum(), 400);
    QCOMPARE(s.value(), 100);
    v.zoom_in();
    QCOMPARE(s.value(), 200);
    s.setValue(50);
    QCOMPARE(v.zoom(), 0.5);
  }

  void historyUndoesToTheBytes() {
    QLineEdit a, b;
    auto capture = [&] { return (a.text() + QLatin1Char('|') + b.text()).toUtf8(); };
    auto restore = [&](const QByteArray& bytes) {
      const QStringList parts = QString::fromUtf8(bytes).split(QLatin1Char('|'));
      a.setText(parts.value(0));
      b.setText(parts.value(1));
    };
    qtkit::History h(capture, restore);
    connect(&a, &QLineEdit::textChanged, &h, [&] { h.record(QStringLiteral("a")); });
    connect(&b, &QLineEdit::textChanged, &h, [&] { h.record(QStringLiteral("b")); });
    h.reset();
    QVERIFY(h.is_clean());
    QTest::keyClicks(&a, QStringLiteral("abc"));  // three changes of one field: one step
    QCOMPARE(h.stack()->count(), 1);
    QVERIFY(!h.is_clean());
    QTest::keyClicks(&b, QStringLiteral("xy"));
    QCOMPARE(h.stack()->count(), 2);
    h.undo();
    QCOMPARE(capture(), QByteArray("abc|"));
    h.undo();
    QCOMPARE(capture(), QByteArray("|"));
    QVERIFY(h.is_clean());
    h.redo();
    h.redo();
    QCOMPARE(capture(), QByteArray("abc|xy"));
    // A save is a barrier: typing on in the same field starts a new step.
    h.mark_clean();
    QTest::keyClicks(&b, QStringLiteral("z"));
    QCOMPARE(h.stack()->count(), 3);
    h.undo();
    QCOMPARE(capture(), QByteArray("abc|xy"));
    QVERIFY(h.is_clean());
    // After an undo the next change of the field is a new step too, and it drops the redo.
    QTest::keyClicks(&b, QStringLiteral("q"));
    QCOMPARE(h.stack()->count(), 3);
    h.undo();
    QCOMPARE(capture(), QByteArray("abc|xy"));
    // A change that comes back to where its run started leaves no step.
    h.reset();
    QTest::keyClicks(&a, QStringLiteral("d"));
    QTest::keyClick(&a, Qt::Key_Backspace);
    QCOMPARE(h.stack()->count(), 0);
    QVERIFY(h.is_clean());
    // A keyless change never merges.
    a.blockSignals(true);
    a.setText(QStringLiteral("1"));
    h.record();
    a.setText(QStringLiteral("2"));
    h.record();
    QCOMPARE(h.stack()->count(), 2);
  }

  void tgaPreviewChecks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("use");
    QTest::addColumn<QString>("error");
    const int object = static_cast<int>(qtkit::TgaUse::Object);
    const int texture = static_cast<int>(qtkit::TgaUse::Texture);
    const QByteArray four32 = px32(1, 2, 3, 255) + px32(4, 5, 6, 0) + px32(7, 8, 9, 128) + px32(10, 11, 12, 255);
    const QByteArray four24 = px24(1, 2, 3) + px24(4, 5, 6) + px24(7, 8, 9) + px24(10, 11, 12);
    QTest::newRow("object 32-bit") << tga(2, 32, 2, 2, 0x08, four32) << object << QString();
    QTest::newRow("object 24-bit") << tga(2, 24, 2, 2, 0, four24) << object << qtkit::tga_depth_error(qtkit::TgaUse::Object);
    QTest::newRow("texture 24-bit") << tga(2, 24, 2, 2, 0, four24) << texture << QString();
    QTest::newRow("texture 16-bit") << tga(2, 16, 2, 2, 0, QByteArray(8, 1)) << texture
                                    << qtkit::tga_depth_error(qtkit::TgaUse::Texture);
    QTest::newRow("run-length") << tga(10, 32, 2, 2, 0, QByteArray(1, char(0x83)) + px32(1, 1, 1, 255)) << object
                                << qtkit::tga_compressed_error();
    QTest::newRow("colour-mapped") << tga(1, 32, 2, 2, 0, four32, 0, 1, 2, 24) << texture << qtkit::tga_compressed_error();
    QTest::newRow("header cut") << QByteArray(17, '\0') << object << qtkit::tga_read_error();
    QTest::newRow("pixels cut") << tga(2, 32, 2, 2, 0, four32.left(15)) << object << qtkit::tga_read_error();
    QTest::newRow("id field counts") << tga(2, 32, 2, 2, 0, four32.left(12), 4) << object << qtkit::tga_read_error();
    QTest::newRow("no pixels") << tga(2, 32, 0, 5, 0, QByteArray()) << object << qtkit::tga_read_error();
    QTest::newRow("too wide") << tga(2, 32, 9000, 1, 0, QByteArray(36000, 1)) << object << qtkit::tga_size_error();
    QTest::newRow("id field and colour map skipped") << tga(2, 32, 2, 2, 0, four32, 7, 1, 3, 24) << object << QString();
  }
  void tgaPreviewChecks() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, use);
    QFETCH(QString, error);
    const qtkit::TgaPreview p = qtkit::tga_preview(bytes, static_cast<qtkit::TgaUse>(use));
    QCOMPARE(p.error, error);
    QCOMPARE(p.image.isNull(), !error.isEmpty());
    if (!error.isEmpty()) return;
    QCOMPARE(p.image.size(), QSize(2, 2));
    // Bottom-up rows unless the descriptor says top first (the first row and the 32-bit
    // cases with 0x08 and the skipped fields are bottom-up as well).
    QCOMPARE(p.image.pixel(0, 1), qRgb(1, 2, 3));
    QCOMPARE(p.image.pixel(0, 0), qRgb(7, 8, 9));  // half transparent shows its colour
    QCOMPARE(p.image.pixel(1, 0), qRgb(10, 11, 12));
    const bool alpha = static_cast<uint8_t>(bytes[16]) == 32;
    // The transparent pixel at (1, 1): checker cell (0, 0) is white.
    QCOMPARE(p.image.pixel(1, 1), alpha ? qRgb(255, 255, 255) : qRgb(4, 5, 6));
  }

  void tgaPreviewHonoursTheOriginAndTheChecker() {
    // A 8 x 1 top-first picture, all transparent: cells of four pixels alternate.
    QByteArray row;
    for (int i = 0; i < 8; ++i) row += px32(0, 0, 0, 0);
    qtkit::TgaPreview p = qtkit::tga_preview(tga(2, 32, 8, 1, 0x28, row), qtkit::TgaUse::Object);
    QVERIFY(p.ok());
    QCOMPARE(p.image.pixel(3, 0), qRgb(255, 255, 255));
    QCOMPARE(p.image.pixel(4, 0), qRgb(0xDF, 0xDF, 0xDF));
    // Top-first rows are taken in file order.
    const QByteArray two = px32(1, 1, 1, 255) + px32(2, 2, 2, 255);
    p = qtkit::tga_preview(tga(2, 32, 1, 2, 0x28, two), qtkit::TgaUse::Object);
    QCOMPARE(p.image.pixel(0, 0), qRgb(1, 1, 1));
    p = qtkit::tga_preview(tga(2, 32, 1, 2, 0x08, two), qtkit::TgaUse::Object);
    QCOMPARE(p.image.pixel(0, 0), qRgb(2, 2, 2));
    // A file that cannot be opened.
    QCOMPARE(qtkit::load_tga_preview(QStringLiteral("/nonexistent/x.tga"), qtkit::TgaUse::Object).error,
             qtkit::tga_read_error());
  }

  // Typing into one field is one step until the keyboard focus moves to another widget.
  void historyStepsEndWhenTheFocusMoves() {
    QWidget form;
    auto* a = new QLineEdit(&form);
    auto* b = new QLineEdit(&form);
    auto capture = [&] { return (a->text() + QLatin1Char('|') + b->text()).toUtf8(); };
    qtkit::History h(capture, [](const QByteArray&) {});
    h.end_runs_on_focus_change();
    connect(a, &QLineEdit::textChanged, &h, [&] { h.record(QStringLiteral("a")); });
    h.reset();
    QVERIFY(show_active(form));
    a->setFocus();
    QTest::keyClicks(a, QStringLiteral("12"));
    QCOMPARE(h.stack()->count(), 1);
    b->setFocus();
    a->setFocus();
    QTest::keyClicks(a, QStringLiteral("3"));
    QCOMPARE(h.stack()->count(), 2);
  }

  // Qt's own texts in Polish: the buttons of dialogs and the colour dialog's labels.
  void polishTranslations() {
    QVERIFY2(qtkit::install_polish(*QCoreApplication::instance()),
             "Qt's Polish translations are not installed (scripts/deps installs qt6-translations-l10n)");
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QString::fromUtf8("Otwórz"));
    QColorDialog colours;
    QStringList labels;
    for (QLabel* l : colours.findChildren<QLabel*>()) labels << l->text();
    QVERIFY2(labels.join(QLatin1Char(' ')).contains(QStringLiteral("Kolory podstawowe")), qPrintable(labels.join(QLatin1Char('|'))));
    QCOMPARE(qtkit::product_caption(QStringLiteral("Edytor misji")), QStringLiteral("Arena - Edytor misji"));
    // Pictures of the dialogs, for looking at (EDITOR_SHOTS).
    const QString shots = qEnvironmentVariable("EDITOR_SHOTS");
    if (shots.isEmpty()) return;
    QFileDialog files(nullptr, QStringLiteral("Wybierz obrazek"), QDir::tempPath(), QStringLiteral("Obrazek targa (*.tga)"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    QMessageBox question(QMessageBox::Question, QStringLiteral("pytanie"), QStringLiteral("Zapisać zmiany?"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    const std::pair<QWidget*, const char*> dialogs[] = {{&files, "dialog-plik"}, {&colours, "dialog-kolor"}, {&question, "dialog-pytanie"}};
    for (const auto& [d, name] : dialogs) {
      d->show();
      QVERIFY(QTest::qWaitForWindowExposed(d));
      QVERIFY(d->grab().save(QDir(shots).filePath(QLatin1String(name) + QStringLiteral(".png"))));
      d->hide();
    }
  }

  // Message boxes close on Return and on Escape; a question's Escape answers Cancel, or No
  // where there is no Cancel.
  void boxesTakeReturnAndEscape() {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      bool closed = false;
      QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        QTest::keyClick(box, key);
        closed = !box->isVisible();
      });
      qtkit::show_error(nullptr, QStringLiteral("Blad"), QStringLiteral("Tekst"));
      QVERIFY(closed);
    }
    const struct {
      QMessageBox::StandardButtons buttons;
      Qt::Key key;
      QMessageBox::StandardButton answer;
    } cases[] = {{QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Qt::Key_Escape, QMessageBox::Cancel},
                 {QMessageBox::Yes | QMessageBox::No, Qt::Key_Escape, QMessageBox::No},
                 {QMessageBox::Yes | QMessageBox::No, Qt::Key_Return, QMessageBox::Yes}};
    for (const auto& c : cases) {
      QTimer::singleShot(0, [&] { QTest::keyClick(QApplication::activeModalWidget(), c.key); });
      QCOMPARE(qtkit::ask(nullptr, QStringLiteral("pytanie"), QStringLiteral("?"), c.buttons, QMessageBox::Yes), c.answer);
    }
  }

  // A window opens at the size wanted, never below what its layout needs, within the room.
  void windowsFitTheScreen() {
    struct Case {
      QSize wanted, needed, room, expected;
    };
    const Case cases[] = {
        {{900, 640}, {600, 400}, {1016, 734}, {900, 640}},    // fits as it is
        {{1200, 900}, {600, 400}, {1016, 734}, {1016, 734}},  // brought into the room
        {{500, 300}, {600, 400}, {1016, 734}, {600, 400}},    // never below the layout's need
    };
    for (const Case& c : cases) QCOMPARE(qtkit::fitted_size(c.wanted, c.needed, c.room), c.expected);
    QWidget w;
    w.setMinimumSize(300, 200);
    w.resize(5000, 5000);
    qtkit::place_window(&w);
    const QRect avail = w.screen()->availableGeometry();
    QVERIFY(w.width() <= avail.width() && w.height() <= avail.height());
    QVERIFY(w.width() >= 300 && w.height() >= 200);
    QVERIFY(avail.contains(w.geometry()));
  }

  void hooksAnswerTheDialogs() {
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    qtkit::set_question_hook([&](const qtkit::Question& q) {
      asked << q.text;
      return answer;
    });
    int saves = 0;
    bool save_works = true;
    auto save = [&] {
      ++saves;
      return save_works;
    };
    QVERIFY(qtkit::may_leave(nullptr, false, QStringLiteral("Misja"), save));
    QCOMPARE(asked.size(), 0);
    struct Case {
      QMessageBox::StandardButton answer;
      bool save_works;
      bool leaves;
      int saves;
    };
    const Case cases[] = {
        {QMessageBox::Save, true, true, 1},
        {QMessageBox::Save, false, false, 1},
        {QMessageBox::Discard, true, true, 0},
        {QMessageBox::Cancel, true, false, 0},
    };
    for (const Case& c : cases) {
      answer = c.answer;
      save_works = c.save_works;
      saves = 0;
      QCOMPARE(qtkit::may_leave(nullptr, true, QStringLiteral("Misja"), save), c.leaves);
      QCOMPARE(saves, c.saves);
    }
    QCOMPARE(asked.last(), QString::fromUtf8("Misja ma niezapisane zmiany. Zapisać je?"));

    qtkit::set_colour_hook([](const QColor& initial) -> std::optional<QColor> {
      if (initial == QColor(1, 2, 3)) return std::nullopt;
      return QColor(10, 20, 30);
    });
    QVERIFY(!qtkit::choose_colour(nullptr, QColor(1, 2, 3)).has_value());
    QCOMPARE(qtkit::choose_colour(nullptr, Qt::white).value(), QColor(10, 20, 30));
    QCOMPARE(qtkit::to_dialog_colour(QColor(0x12, 0x34, 0x56)), 0x563412);
    QCOMPARE(qtkit::from_dialog_colour(0x563412), QColor(0x12, 0x34, 0x56));
    // Printed as the colour dialog shows them, whatever order the files keep.
    QCOMPARE(qtkit::colour_hex(qtkit::from_dialog_colour(0x0000FF)), QStringLiteral("#FF0000"));
    QCOMPARE(qtkit::colour_hex(qtkit::from_dialog_colour(0x509010)), QStringLiteral("#109050"));

    qtkit::set_file_hook([](const qtkit::FileRequest& r) {
      return r.kind == qtkit::FileDialog::Open ? r.start + QStringLiteral("/a.tga") : QString();
    });
    QCOMPARE(qtkit::choose_file(nullptr, {qtkit::FileDialog::Open, QString(), QStringLiteral("/d"), QString()}),
             QStringLiteral("/d/a.tga"));

    QString program;
    QStringList args;
    bool starts = true;
    qtkit::set_launch_hook([&](const QString& p, const QStringList& a) {
      program = p;
      args = a;
      return starts;
    });
    std::vector<qtkit::Message> messages;
    qtkit::set_message_hook([&](const qtkit::Message& m) { messages.push_back(m); });
    QTemporaryDir dir;
    QVERIFY(qtkit::launch_game(nullptr, dir.path(), {QStringLiteral("--mission"), QStringLiteral("A")}));
    QVERIFY(program.endsWith(QStringLiteral("/arena")));
    QCOMPARE(args, QStringList({QStringLiteral("--game-dir"), QDir(dir.path()).absolutePath(), QStringLiteral("--mission"),
                                QStringLiteral("A")}));
    QCOMPARE(messages.size(), size_t{0});
    starts = false;
    QVERIFY(!qtkit::launch_game(nullptr, dir.path(), {}));
    QCOMPARE(messages.size(), size_t{1});
    QCOMPARE(messages[0].caption, QStringLiteral("Blad"));
  }
};

QTEST_MAIN(TestQtkit)
#include "test_qtkit.moc"
