// The animator driven like a user would: the model's editing rules, the window's commands
// through qtkit's hooks, and the batch export as a separate program.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <sstream>

#include "anim_model.h"
#include "anim_window.h"
#include "batch.h"
#include "common/anim_file.h"
#include "common/binstream.h"
#include "../editor_test_kit.h"
#include "frame_widgets.h"
#include "qtkit/messages.h"
#include "qtkit/dialogs.h"
#include "qtkit/util.h"

namespace {

// A small bone picture: w x h, opaque, a different colour per index.
Tobr bone(int w, int h, uint8_t shade) {
  Tobr o;
  o.width = w;
  o.height = h;
  o.pivot_x = w / 2;
  o.pivot_y = h / 2;
  o.pixels.assign(static_cast<size_t>(w) * h, rgba(shade, static_cast<uint8_t>(255 - shade), 40, 255));
  return o;
}

double length_of(const TPose& p) { return std::hypot(p.x2 - p.x1, p.y2 - p.y1); }

// Every vector of every frame is as long as its length says.
void expect_lengths_kept(const Animation& a) {
  for (size_t f = 0; f < a.poses.size(); ++f)
    for (size_t v = 0; v < a.poses[f].size(); ++v)
      QVERIFY2(std::fabs(length_of(a.poses[f][v]) - a.poses[f][v].length) < 1e-6,
               qPrintable(QStringLiteral("frame %1 vector %2").arg(f).arg(v)));
}

// Every vector with a parent starts on the parent's attach point.
void expect_connected(const Animation& a, int frame) {
  const auto& f = a.poses[static_cast<size_t>(frame)];
  for (size_t v = 0; v < a.vectors.size(); ++v) {
    const TVector& t = a.vectors[v];
    if (t.parent < 0) continue;
    const TPose& pp = f[static_cast<size_t>(t.parent)];
    const double ax = t.attach == 1 ? pp.x1 : pp.x2, ay = t.attach == 1 ? pp.y1 : pp.y2;
    QVERIFY(std::fabs(f[v].x1 - ax) < 1e-9 && std::fabs(f[v].y1 - ay) < 1e-9);
  }
}

// Drags vector v's point (1 start, 2 end) of the current frame to (x, y) in a few steps.
void drag(AnimModel& m, int v, int point, double x, double y) {
  const TPose& p = m.anim().pose(m.frame(), v);
  const double sx = point == 1 ? p.x1 : p.x2, sy = point == 1 ? p.y1 : p.y2;
  m.mouse_move(sx, sy);
  QCOMPARE(m.hover_vector(), v);
  QVERIFY(m.left_down());
  for (int k = 1; k <= 4; ++k) m.mouse_move(sx + (x - sx) * k / 4, sy + (y - sy) * k / 4);
  m.left_up();
}

}  // namespace

class TestAnimedit : public QObject {
  Q_OBJECT

 private:
  std::vector<qtkit::Message> messages_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString next_file_;
  QMessageBox::StandardButton answer_ = QMessageBox::Discard;
  int questions_ = 0;

  QString path(const QString& name) const { return dir_->filePath(name); }
  // The default bone pictures beside the program, so the window starts without messages.
  void put_default_pictures() {
    for (int k = 0; k < kDefaultPictureCount; ++k) {
      const std::vector<uint8_t> tga = encode_strip({picture_from_tobr(bone(8, 4, static_cast<uint8_t>(30 * k)))});
      QVERIFY(write_file_atomic(qtkit::local_path(path(QLatin1String(kDefaultPictureNames[k]))), tga));
    }
  }
  template <class T>
  static T* find(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("control %s not found", name);
    return c;
  }

 private slots:
  void initTestCase() {
    qtkit::set_message_hook([this](const qtkit::Message& m) { messages_.push_back(m); });
    qtkit::set_file_hook([this](const qtkit::FileRequest&) { return next_file_; });
    qtkit::set_question_hook([this](const qtkit::Question&) {
      ++questions_;
      return answer_;
    });
  }
  void init() {
    messages_.clear();
    questions_ = 0;
    answer_ = QMessageBox::Discard;
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    put_default_pictures();
  }

  // Dragging points, in either mode, never changes a vector's length in the point mode and
  // keeps the skeleton joined; in the skeleton mode the new length is every frame's.
  void draggingKeepsLengthsAndJoints() {
    AnimModel m;
    m.set_frame(3);
    // The left foot's end, the left shin's start (drags the thigh's end), a hand.
    drag(m, 3, 2, 5.0, 24.0);
    drag(m, 2, 1, 9.0, 18.0);
    drag(m, 12, 2, 24.0, 12.0);
    expect_lengths_kept(m.anim());
    expect_connected(m.anim(), 3);
    // Other frames are untouched.
    QCOMPARE(m.anim().pose(4, 3).x2, 9.0);
    QCOMPARE(m.anim().pose(4, 3).y2, 28.0);

    // The head (15,8)-(15,4), 4 long: its end dragged in the skeleton mode to (15,-2) makes
    // it 10 long in every frame.
    m.set_mode(AnimModel::kSkeleton);
    m.set_frame(0);
    drag(m, 13, 2, 15.0, -2.0);
    for (int f = 0; f < m.frame_count(); ++f) QCOMPARE(m.anim().pose(f, 13).length, 10.0);
    m.set_frame(7);
    QVERIFY(std::fabs(length_of(m.anim().pose(7, 13)) - 10.0) < 1e-9);
    expect_connected(m.anim(), 7);
  }

  // In the point mode, dragging a child's start moves the parent's attach point with it.
  void draggingAChildStartMovesTheParentEnd() {
    AnimModel m;
    // The thighs hang from the torso's end (15, 17), so the left shin starts on the thigh's
    // end (12, 23); both are there, the higher number (the shin, vector 2) is hovered.
    m.mouse_move(12.0, 23.0);
    QCOMPARE(m.hover_vector(), 2);
    QCOMPARE(m.hover_point(), 1);
    QVERIFY(m.left_down());
    m.mouse_move(13.0, 23.0);
    m.left_up();
    const TPose& thigh = m.anim().pose(0, 1);
    const TPose& shin = m.anim().pose(0, 2);
    QCOMPARE(shin.x1, thigh.x2);
    QCOMPARE(shin.y1, thigh.y2);
    QVERIFY(thigh.x2 > 12.0);  // the thigh turned toward the new point
    QCOMPARE(thigh.x1, 15.0);  // about its start on the torso
    QCOMPARE(thigh.y1, 17.0);
    expect_lengths_kept(m.anim());
  }

  void addingAVectorAttachesItToTheHoveredPoint() {
    AnimModel m;
    m.set_mode(AnimModel::kSkeleton);
    m.add_vector_armed = true;
    m.mouse_move(15.2, 3.9);  // the head's end (15, 4), rounded
    QVERIFY(m.left_down());
    QVERIFY(!m.add_vector_armed);
    QCOMPARE(m.vector_count(), 15);
    QCOMPARE(m.anim().vectors[14].parent, 13);
    QCOMPARE(m.anim().vectors[14].attach, 2);
    m.mouse_move(15.0, 1.0);
    m.left_up();
    for (int f = 0; f < m.frame_count(); ++f) QCOMPARE(m.anim().pose(f, 14).length, 3.0);
    QVERIFY(m.undo());
    QCOMPARE(m.vector_count(), 14);
    QVERIFY(m.redo());
    QCOMPARE(m.vector_count(), 15);
  }

  // Each pop-up action is offered only where it has a target; a delete leaves no index
  // pointing past the list.
  void popupActionsNeedATarget() {
    // Two loose vectors, so that vector 0 can be hovered on its own.
    Animation two;
    two.frame_count = 1;
    two.poses.assign(1, {});
    two.add_vector(TVector{}, 0, 0, 5, 0);
    two.add_vector(TVector{}, 10, 10, 15, 10);
    struct Case {
      bool loose;   // the two loose vectors (else the default skeleton)
      double x, y;  // mouse position
      bool top, bottom, down, up, del;
    };
    const Case cases[] = {
        {false, 0.0, 0.0, false, false, false, false, false},  // nothing there
        {true, 5.0, 0.0, true, false, false, true, true},      // vector 0's end
        {false, 15.0, 4.0, false, true, true, false, true},    // the last vector's end
        {false, 9.0, 30.0, true, true, true, true, true},      // vector 3's end
    };
    for (const Case& c : cases) {
      AnimModel m;
      if (c.loose) m.set_animation(two);
      m.mouse_move(c.x, c.y);
      QCOMPARE(m.can_to_top(), c.top);
      QCOMPARE(m.can_to_bottom(), c.bottom);
      QCOMPARE(m.can_down_one(), c.down);
      QCOMPARE(m.can_up_one(), c.up);
      QCOMPARE(m.can_delete(), c.del);
    }

    AnimWindow w(dir_->path());
    AnimModel& m = w.model();
    m.mouse_move(0.0, 0.0);
    QMenu* none = w.canvas()->make_popup();
    for (QAction* a : none->actions())
      if (!a->isSeparator()) QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    delete none;
    m.mouse_move(15.0, 4.0);  // the head
    QMenu* menu = w.canvas()->make_popup();
    menu->findChild<QAction*>(QStringLiteral("usun"))->trigger();
    delete menu;
    QCOMPARE(m.vector_count(), 13);
    QVERIFY(m.hover_vector() < m.vector_count());
    QVERIFY(m.selected_vector() < m.vector_count());
    // Deleting down to nothing leaves an empty skeleton that draws and saves.
    while (m.vector_count() > 0) {
      const TPose& p = m.anim().pose(0, m.vector_count() - 1);
      m.mouse_move(p.x2, p.y2);
      QVERIFY(m.can_delete());
      m.delete_hovered();
    }
    QVERIFY(!m.can_delete());
    QVERIFY(w.save_file(path(QStringLiteral("pusta.anpst"))));
    Animation back;
    QVERIFY(load_animation(qtkit::local_path(path(QStringLiteral("pusta.anpst"))), back, true, true));
    QCOMPARE(back.vectors.size(), size_t{0});
    QCOMPARE(back.poses.size(), size_t{35});
  }

  // Moving a vector up the drawing order keeps the skeleton: the same joints, the same poses.
  void reorderingKeepsTheSkeleton() {
    AnimModel m;
    m.set_frame(5);
    const Animation before = m.anim();
    m.mouse_move(9.0, 30.0);  // vector 3 (the left foot) goes on top: it swaps with the head
    QCOMPARE(m.hover_vector(), 3);
    m.to_top();
    const Animation& a = m.anim();
    QCOMPARE(a.vectors[13].parent, 2);  // the foot, still on the shin
    QCOMPARE(a.vectors[3].parent, 0);   // the head, still on the torso's start
    QCOMPARE(a.vectors[3].attach, 1);
    QCOMPARE(a.pose(5, 13).x2, before.pose(5, 3).x2);
    QCOMPARE(a.pose(5, 3).y2, before.pose(5, 13).y2);
    m.set_frame(5);
    expect_connected(a, 5);
    QCOMPARE(a.pose(5, 13).x2, before.pose(5, 3).x2);
  }

  void frameCountAndStepping() {
    AnimWindow w(dir_->path());
    AnimModel& m = w.model();
    m.set_frame(34);
    m.set_frame_count(40);
    for (int f = 35; f < 40; ++f) QCOMPARE(m.anim().pose(f, 3).x2, m.anim().pose(34, 3).x2);
    m.set_frame(39);
    m.set_frame_count(10);
    QCOMPARE(m.frame(), 9);
    w.sync();
    QCOMPARE(find<QLabel>(w, "klatka")->text(), QStringLiteral("10 / 10"));

    QTest::keyClick(&w, Qt::Key_Right);
    QCOMPARE(m.frame(), 0);
    QTest::keyClick(&w, Qt::Key_Left);
    QCOMPARE(m.frame(), 9);
    QTest::keyClick(&w, Qt::Key_Space);
    QVERIFY(w.playing());
    QTest::keyClick(&w, Qt::Key_Space);
    QVERIFY(!w.playing());
  }

  void mirrorAndReverse() {
    AnimModel m;
    m.set_frame(2);
    drag(m, 3, 2, 6.0, 26.0);
    const Animation before = m.anim();
    m.mirror();
    QCOMPARE(m.anim().pose(2, 3).x1, 30.0 - before.pose(2, 3).x1);
    QCOMPARE(m.anim().pose(2, 3).y2, before.pose(2, 3).y2);
    expect_lengths_kept(m.anim());
    m.reverse();
    QCOMPARE(m.anim().pose(32, 3).x1, 30.0 - before.pose(2, 3).x1);
  }

  void rulerNumbers() {
    FrameRuler r;
    r.resize(341, 16);
    r.set_count(1);
    QCOMPARE(r.shown_numbers(), std::vector<int>{1});
    QCOMPARE(r.x_of(0), 0);
    // 35 frames over 340 pixels: 10 pixels a frame, so every second number.
    r.set_count(35);
    const std::vector<int> n = r.shown_numbers();
    QCOMPARE(n.front(), 1);
    QCOMPARE(n.back(), 35);
    QCOMPARE(n[1], 3);
    for (size_t i = 1; i < n.size(); ++i) QVERIFY(r.x_of(n[i] - 1) - r.x_of(n[i - 1] - 1) >= 20);
    QCOMPARE(r.x_of(34), 340);
  }

  // Opening: the whole file, the layout only, the pictures only; a missing file says so.
  void openingAndSaving() {
    AnimWindow w(dir_->path());
    AnimModel& m = w.model();
    drag(m, 3, 2, 6.0, 26.0);
    m.add_picture(bone(5, 3, 200));
    const QString file = path(QStringLiteral("krok.anpst"));
    QVERIFY(w.save_file(file));
    QVERIFY(!m.dirty());
    QCOMPARE(w.current_file(), file);

    AnimWindow other(dir_->path());
    QVERIFY(other.open_file(file, false, true));  // pictures only
    QCOMPARE(other.model().anim().pictures.size(), size_t{9});
    QCOMPARE(other.model().anim().pose(0, 3).x2, 9.0);  // the skeleton stayed
    QVERIFY(other.open_file(file, true, false));  // layout only
    QCOMPARE(other.model().anim().pose(0, 3).x2, m.anim().pose(0, 3).x2);
    QCOMPARE(write_animation(other.model().anim()), write_animation(m.anim()));

    messages_.clear();
    const QString missing = path(QStringLiteral("nie_ma.anpst"));
    QVERIFY(!other.open_file(missing, true, true));
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].caption, QStringLiteral("Blad"));
    QCOMPARE(messages_[0].text, QStringLiteral("Nie ma takiego pliku ") + missing);
  }

  // The frame count typed until the focus leaves is one step; undoing back to the saved
  // animation takes the "*" away; redo answers Ctrl+Y and Ctrl+Shift+Z.
  void oneStepPerTypedNumberAndRedoKeys() {
    AnimWindow w(dir_->path());
    QVERIFY(show_active(w));
    QVERIFY(!w.isWindowModified());
    auto* count = find<QSpinBox>(w, "iloscKlatek");
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("42"));
    find<QSpinBox>(w, "rozmiarX")->setFocus();
    QCOMPARE(w.model().frame_count(), 42);
    QVERIFY(w.isWindowModified());
    QVERIFY(w.model().undo());
    QCOMPARE(w.model().frame_count(), 35);
    QVERIFY(!w.model().can_undo());  // "42" was one step
    w.sync();
    QVERIFY(!w.isWindowModified());
    QVERIFY(w.model().redo());
    w.sync();
    check_redo_keys(w, [&] { return bytes_of(write_animation(w.model().anim())); });
    QCOMPARE(w.model().frame_count(), 42);
  }

  // A frame too large or too many bones would render for minutes: such a file is refused
  // with a message that says why, in the window and in the batch export, and the
  // animation being edited stays.
  void hugeAnimationsAreRefused() {
    Animation big = default_skeleton();
    big.set_frame_count(1);
    big.width = big.height = 4096;
    Animation many = default_skeleton();
    many.set_frame_count(1);
    many.vectors.resize(5000);
    many.poses[0].resize(5000);
    const struct {
      const char* file;
      const Animation* anim;
      const char* says;
    } cases[] = {{"wielka.anpst", &big, "4096 x 4096"}, {"kosci.anpst", &many, "5000"}};
    AnimWindow w(dir_->path());
    w.model().set_frame_count(12);
    const std::vector<uint8_t> before = write_animation(w.model().anim());
    const QString title = w.windowTitle();
    for (const auto& c : cases) {
      const QString file = path(QLatin1String(c.file));
      QVERIFY(write_file_atomic(qtkit::local_path(file), write_animation(*c.anim)));
      messages_.clear();
      QVERIFY(!w.open_file(file, true, true));
      QCOMPARE(messages_.size(), size_t{1});
      QVERIFY2(messages_[0].text.contains(QLatin1String(c.says)) && messages_[0].text.contains(QStringLiteral("animator")),
               qPrintable(messages_[0].text));
      QVERIFY(write_animation(w.model().anim()) == before);
      QCOMPARE(w.windowTitle(), title);
      std::ostringstream err;
      QCOMPARE(run_batch({"animedit", "--export-strip", qtkit::local_path(file), qtkit::local_path(path(QStringLiteral("x.tga")))}, err), 1);
      QVERIFY2(err.str().find(c.says) != std::string::npos, err.str().c_str());
    }
    // The skeleton mode adds no bone past the limit.
    Animation full = default_skeleton();
    while (static_cast<int>(full.vectors.size()) < kMaxAnimVectors) full.add_vector(TVector{}, 1, 1, 2, 2);
    w.model().set_animation(full);
    w.model().set_mode(AnimModel::kSkeleton);
    w.model().add_vector_armed = true;
    QVERIFY(!w.model().left_down());
    QCOMPARE(w.model().vector_count(), kMaxAnimVectors);
  }

  // A strip that a TGA cannot hold (more than 65535 rows) is refused and nothing is written.
  void tooTallStripIsRefused() {
    AnimWindow w(dir_->path());
    AnimModel& m = w.model();
    QVERIFY(m.set_frame_size(256, 256));
    QVERIFY(!m.set_frame_size(257, 30));  // beyond what the interface offers
    m.set_frame_count(300);               // 300 x 256 rows
    const QString out = path(QStringLiteral("pasek.tga"));
    QVERIFY(!w.export_strip_to(out));
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].text, QStringLiteral("Blad przy zapisie pliku"));
    QVERIFY(!QFile::exists(out));
  }

  void unsavedChangesQuestion() {
    auto w = std::make_unique<AnimWindow>(dir_->path());
    w->show();
    QVERIFY(w->close());  // nothing changed: no question
    QCOMPARE(questions_, 0);
    w->show();
    w->model().mirror();
    answer_ = QMessageBox::Cancel;
    QVERIFY(!w->close());
    QCOMPARE(questions_, 1);
    answer_ = QMessageBox::Save;
    next_file_ = path(QStringLiteral("zmiany"));  // saved with the dialog's extension
    QVERIFY(w->close());
    QVERIFY(QFile::exists(path(QStringLiteral("zmiany.anpst"))));
    // Ctrl+S saves to the current file without asking for a name.
    w->model().reverse();
    next_file_.clear();
    QVERIFY(w->save_current());
    Animation back;
    QVERIFY(load_animation(qtkit::local_path(path(QStringLiteral("zmiany.anpst"))), back, true, true));
    QCOMPARE(write_animation(back), write_animation(w->model().anim()));
  }

  // The batch commands write exactly what the window's exports write, and fail with a
  // message and status 1.
  void batchExport() {
    AnimWindow w(dir_->path());
    drag(w.model(), 3, 2, 6.0, 26.0);
    w.model().set_frame_count(4);
    const QString src = path(QStringLiteral("idzie.anpst"));
    QVERIFY(w.save_file(src));
    QVERIFY(w.export_strip_to(path(QStringLiteral("okno.tga"))));
    QVERIFY(w.export_frames_to(path(QStringLiteral("okno_klatki.tga"))));

    QProcess p;
    p.start(QStringLiteral(ANIMEDIT), {QStringLiteral("--export-strip"), src, path(QStringLiteral("wsad.tga"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    auto bytes = [this](const QString& n) {
      QFile f(path(n));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QVERIFY(!bytes(QStringLiteral("okno.tga")).isEmpty());
    QCOMPARE(bytes(QStringLiteral("wsad.tga")), bytes(QStringLiteral("okno.tga")));

    p.start(QStringLiteral(ANIMEDIT), {QStringLiteral("--export-frames"), src, path(QStringLiteral("klatki"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    for (int f = 0; f < 4; ++f) {
      const QString n = QStringLiteral("%1").arg(f, 3, 10, QLatin1Char('0'));
      QCOMPARE(bytes(QStringLiteral("klatki/idzie") + n + QStringLiteral(".tga")),
               bytes(QStringLiteral("okno_klatki") + n + QStringLiteral(".tga")));
    }
    QVERIFY(!QFile::exists(path(QStringLiteral("klatki/idzie004.tga"))));

    struct Bad {
      QStringList args;
      const char* says;
    };
    const Bad bad[] = {
        {{QStringLiteral("--export-strip"), path(QStringLiteral("brak.anpst")), path(QStringLiteral("x.tga"))},
         "Nie ma takiego pliku"},
        {{QStringLiteral("--export-strip"), src}, "uzycie"},
        {{QStringLiteral("--export-strip"), src, dir_->path()}, "Blad przy zapisie pliku"},
    };
    for (const Bad& b : bad) {
      p.start(QStringLiteral(ANIMEDIT), b.args);
      QVERIFY(p.waitForFinished(60000));
      QCOMPARE(p.exitCode(), 1);
      QVERIFY2(p.readAllStandardError().contains(b.says), b.says);
    }
  }
};

QTEST_MAIN(TestAnimedit)
#include "test_animedit.moc"
