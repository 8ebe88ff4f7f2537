// The scenario editor driven like a user would: controls found by name, clicks, drops and
// keys; dialogs answered by hooks.
#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "../editor_test_kit.h"
#include "common/binstream.h"
#include "common/image_io.h"
#include "common/scenario_file.h"
#include "name_list.h"
#include "qtkit/dialogs.h"
#include "qtkit/grab.h"
#include "qtkit/history.h"
#include "qtkit/launch.h"
#include "qtkit/messages.h"
#include "qtkit/tga_preview.h"
#include "qtkit/util.h"
#include "qtkit/zoom_view.h"
#include "scenario_window.h"
#include "sky_preview.h"

namespace {

// A picture of w x h filled with one colour (A8R8G8B8).
Picture picture(int w, int h, uint32_t argb) {
  // The width and height are cast before they are multiplied in the assign below, so the pixel
  // count is computed in size_t and not in int.
  Picture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
  return p;
}

// A 24-bit uncompressed TGA, bottom row first, every pixel the same.
QByteArray tga24(int w, int h, int r, int g, int b) {
  // The 18 header bytes start as zeros, which leaves out an identification field and a colour map
  // and makes the descriptor say bottom row first. Only the low bytes of width and height are
  // written, so a side may be at most 255. A 16 x 16 picture gives 18 + 256 * 3 = 786 bytes.
  QByteArray t(18, '\0');
  t[2] = 2;
  t[12] = static_cast<char>(w);
  t[14] = static_cast<char>(h);
  t[16] = 24;
  for (int i = 0; i < w * h; ++i) {
    // TGA stores a pixel as blue, green, red, the reverse of the parameter order.
    t.append(static_cast<char>(b));
    t.append(static_cast<char>(g));
    t.append(static_cast<char>(r));
  }
  return t;
}

}  // namespace

// Each test builds its own ScenarioWindow on the game directory that init() fills, drives the
// controls by object name and compares the form, the history or the saved file with expected
// bytes. What the hooks catch or answer lives in inherited members: messages_, questions_ and
// launched_ are read after an action, while answer_ and colour_answer_ must be set before the
// click that opens the dialog.
class TestScenedit : public EditorTestKit {
  Q_OBJECT

 private:
  // Makes the item current and then clicks the middle of its rectangle. visualItemRect() is in
  // viewport coordinates, so the click goes to the viewport and not to the list. A missing item
  // ends the run through qFatal, because first() on an empty result is not allowed and a QVERIFY
  // here would return from this helper alone.
  static void click_item(QListWidget* l, const QString& text) {
    const QList<QListWidgetItem*> found = l->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) qFatal("item %s not found", qPrintable(text));
    l->setCurrentItem(found.first());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(found.first()).center());
  }
  // Drops names on a list as a drag from list `from` would.
  static void drop(QListWidget* onto, const QString& from, const QStringList& names) {
    // The events only borrow the mime data, so the unique_ptr must outlive both of them; sendEvent
    // is synchronous, which makes that hold. The enter has to come first, since QApplication
    // passes a drop on to the widget that accepted the drag before it.
    std::unique_ptr<QMimeData> mime(NameList::make_mime(from, names));
    const QPoint at = onto->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto->viewport(), &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto->viewport(), &dropped);
  }
  // Unticks the 24 hours through their check boxes, so the window hears of it as it would from a
  // user. A box that is already off emits nothing. Tests that need a sky of known keys start from
  // here.
  void set_keys_none(ScenarioWindow& w) {
    for (int h = 0; h < 24; ++h) find<QCheckBox>(w, QStringLiteral("godzinawl%1").arg(h))->setChecked(false);
  }

 private slots:
  // Qt Test runs this once, before the first test and before the first init(), so the hooks are in
  // place before any window exists.
  void initTestCase() { install_hooks(); }

  // Runs before each test function and again before each data row, so a test may save into the
  // directory freely. The tests count on exactly these files: four objects, three textures and
  // three scenarios, and the names in their sorted order. Adding a file here means changing those
  // expectations too.
  void init() {
    start_afresh();
    put(QStringLiteral("Objects/drzewo.tga"), bytes_of(encode_tga(picture(30, 40, 0xFF208020))));
    put(QStringLiteral("Objects/Kamien.tga"), bytes_of(encode_tga(picture(12, 8, 0xFF808080))));
    // A 24-bit picture is refused as an object, though the same depth is fine for a texture such
    // as trawa.
    put(QStringLiteral("Objects/plaski.tga"), tga24(4, 4, 1, 2, 3));
    // The extra argument asks for a compressed picture, the kind that previews and drops must
    // refuse.
    put(QStringLiteral("Objects/spakowany.tga"), bytes_of(encode_tga(picture(8, 8, 0xFF000000), true)));
    put(QStringLiteral("Textures/trawa.tga"), tga24(16, 16, 40, 160, 40));
    put(QStringLiteral("Textures/skala.tga"), bytes_of(encode_tga(picture(8, 8, 0xFF777777))));
    // Ten bytes are fewer than the 18 of a TGA header, so reading this texture fails before its
    // depth or size matters.
    put(QStringLiteral("Textures/pusta.tga"), QByteArray(10, '\0'));
    ScenarioFile las = new_scenario_defaults();
    las.name = "Las";
    las.author = "Jan";
    // Day 45000 is 15 March 2023 and the half is noon, which the load test expects to see in the
    // date field.
    las.created = 45000.5;
    las.objects = {"drzewo", "Kamien"};
    las.texture = "trawa";
    las.liquids = {0, 1, 0, 0, 0, 1};
    las.time_speed = 77;
    // The zeros at indexes 1 and 3 differ from the defaults, so a load that forgot the check boxes
    // would show: winksie, at index 1, must come up unticked.
    las.visible = {1, 0, 1, 0, 1};
    put(QStringLiteral("Scenarios/Las.K6Sce"), bytes_of(write_scenario_bytes(las)));
    const QByteArray whole = bytes_of(write_scenario_bytes(las));
    // Two kinds of damage from one good file: this one lacks its last three bytes, the next has a
    // wrong first byte. Writing to the copy detaches it, so the shared bytes in `whole` stay as
    // they were.
    put(QStringLiteral("Scenarios/Zepsuty.K6Sce"), whole.left(whole.size() - 3));
    QByteArray wrong = whole;
    wrong[0] = 'X';
    put(QStringLiteral("Scenarios/Obcy.K6Sce"), wrong);
  }

  // A new window shows no message, lists the directory and counts as unmodified. Checking single
  // controls first and the whole scenario's bytes at the end means a changed default is caught
  // even where no control is looked at.
  void startsWithTheDefaults() {
    ScenarioWindow w(game());
    QCOMPARE(messages_.size(), size_t{0});
    QStringList tabs;
    for (int i = 0; i < w.pages()->count(); ++i) tabs << w.pages()->tabText(i);
    QCOMPARE(tabs, QStringList({QString::fromUtf8("Ogólne"), QStringLiteral("Obiekty"), QStringLiteral("Tekstury"),
                                QString::fromUtf8("Tło"), QStringLiteral("O programie")}));
    QCOMPARE(find<QLineEdit>(w, "nnazwa")->text(), QStringLiteral("Nowy scenariusz"));
    QCOMPARE(find<QSpinBox>(w, "szybczas")->value(), 40);
    QCOMPARE(find<QSpinBox>(w, "szybczas")->minimum(), 1);
    QCOMPARE(find<QSpinBox>(w, "szybczas")->maximum(), 500);
    QVERIFY(find<QCheckBox>(w, "ciecz0")->isChecked());
    QVERIFY(!find<QCheckBox>(w, "ciecz1")->isChecked());
    QVERIFY(find<QCheckBox>(w, "widslon")->isChecked());
    QCOMPARE(find<QPushButton>(w, "wierzchrodz")->text(), QStringLiteral("Rodzaj= 1"));
    QCOMPARE(find<QPushButton>(w, "spodrodz")->text(), QStringLiteral("Rodzaj= 2"));
    QVERIFY(find<QCheckBox>(w, "godzinawl0")->isChecked());
    QVERIFY(!find<QCheckBox>(w, "godzinawl3")->isChecked());
    QVERIFY(find<QCheckBox>(w, "godzinawl23")->isChecked());
    // The parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the initializer would otherwise split the macro's arguments.
    QCOMPARE(w.hour_keys()[11].top, (std::array<uint8_t, 3>{37, 144, 208}));
    // The creation date is the moment the window was made, so the check allows a minute either way
    // instead of asking for equality.
    QVERIFY(std::fabs(find<QDateTimeEdit>(w, "ndatastworzenia")->dateTime().secsTo(QDateTime::currentDateTime())) < 60);
    // Lists without extensions, sorted without regard to case.
    QCOMPARE(items(find<QListWidget>(w, "ListaObiektow")),
             QStringList({QStringLiteral("drzewo"), QStringLiteral("Kamien"), QStringLiteral("plaski"),
                          QStringLiteral("spakowany")}));
    QCOMPARE(items(find<QListWidget>(w, "TexListaObiektow")),
             QStringList({QStringLiteral("pusta"), QStringLiteral("skala"), QStringLiteral("trawa")}));
    QCOMPARE(items(find<QListWidget>(w, "listascenariuszy")),
             QStringList({QStringLiteral("Las"), QStringLiteral("Obcy"), QStringLiteral("Zepsuty")}));
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as text, whether
    // or not the star is being shown.
    QCOMPARE(w.windowTitle(), QStringLiteral("Arena - Edytor scenariuszy - Nowy scenariusz[*]"));
    QVERIFY(!w.isWindowModified());
    // The defaults saved are the default scenario with this moment's date.
    ScenarioFile expected = new_scenario_defaults();
    // The date cannot be known beforehand, so it is copied from the window; the remaining fields
    // must match the defaults byte for byte.
    expected.created = w.scenario().created;
    QCOMPARE(bytes_of(write_scenario_bytes(w.scenario())), bytes_of(write_scenario_bytes(expected)));
  }

  // Changes fields through their controls, saves with the keyboard, and compares the file with a
  // ScenarioFile built separately from the same values. The byte comparison also catches an edit
  // that spills into a field it should leave alone.
  void savedFormIsTheFileByteForByte() {
    ScenarioWindow w(game());
    QLineEdit* name = find<QLineEdit>(w, "nnazwa");
    name->setText(QString::fromUtf8("Złota jesień"));
    QTest::keyClicks(find<QLineEdit>(w, "nautor"), QStringLiteral("Ola"));
    find<QSpinBox>(w, "szybczas")->setValue(120);
    find<QCheckBox>(w, "widchmu")->setChecked(false);
    find<QCheckBox>(w, "ciecz2")->setChecked(true);
    drop(find<QListWidget>(w, "wybobi"), QStringLiteral("ListaObiektow"), {QStringLiteral("Kamien")});
    click_item(find<QListWidget>(w, "TexListaObiektow"), QStringLiteral("skala"));
    QTest::mouseClick(find<QPushButton>(w, "spodrodz"), Qt::LeftButton);  // 2 -> 3
    // The hook hands this colour over while the click is being handled, so it is set before the
    // click and replaced before the next colour button.
    colour_answer_ = QColor(0x11, 0x22, 0x33);
    QTest::mouseClick(find<QPushButton>(w, "wierzchkol"), Qt::LeftButton);
    find<QCheckBox>(w, "godzinawl1")->setChecked(false);
    colour_answer_ = QColor(200, 100, 50);
    QTest::mouseClick(find<QPushButton>(w, "dol8"), Qt::LeftButton);
    find<QDateTimeEdit>(w, "ndatastworzenia")->setDateTime(QDateTime(QDate(2023, 3, 15), QTime(18, 0)));
    QVERIFY(w.isWindowModified());
    QVERIFY(w.windowTitle().contains(QString::fromUtf8("Złota jesień")));

    w.show();
    w.activateWindow();
    // Ctrl+S is a shortcut, and Qt delivers window shortcuts to the active window only. Without
    // this wait the key could arrive too early and nothing would be saved.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S
    QCOMPARE(messages_.size(), size_t{0});
    QVERIFY(!w.isWindowModified());
    ScenarioFile expected = new_scenario_defaults();
    // A hexadecimal escape swallows all hex digits that follow it. Here "o" and the closing quote
    // end the two escapes; a letter from a to f right after one would become part of it.
    expected.name = "Z\xB3ota jesie\xF1";  // Windows-1250
    expected.author = "Ola";
    // 15 March 2023 is day 45000, and 18:00 is three quarters of a day.
    expected.created = 45000.75;
    expected.time_speed = 120;
    // widchmu is the box behind index 3; it is the one that was unticked above.
    expected.visible = {1, 1, 1, 0, 1};
    expected.liquids = {1, 0, 1, 0, 0, 0};
    expected.objects = {"Kamien"};
    expected.texture = "skala";
    // The default is 2 and the button was clicked once.
    expected.bottom_mode = 3;
    expected.top_colour = 0x112233;  // stored with red in bits 16..23
    expected.keys[1].enabled = 0;
    // Hour colours are three bytes with red first, unlike the edge colour above, which is a single
    // number.
    expected.keys[8].bottom = {200, 100, 50};
    // The file's name has the Polish letters as Unicode, while the name inside the file is in
    // Windows-1250. Both come from the same text field.
    QCOMPARE(file(QString::fromUtf8("Scenarios/Złota jesień.K6Sce")), bytes_of(write_scenario_bytes(expected)));
    QVERIFY(items(find<QListWidget>(w, "listascenariuszy")).contains(QString::fromUtf8("Złota jesień")));
    // A finished save leaves no temporary file beside the scenario.
    QVERIFY(!QFile::exists(QDir(game()).filePath(QString::fromUtf8("Scenarios/Złota jesień.K6Sce.tmp"))));
  }

  // The path from file to form and back: the values seen in the controls are those init() wrote
  // into Las, and saving the untouched form must give the same file again.
  void loadFillsTheFormAndSavesTheSameBytes() {
    ScenarioWindow w(game());
    click_item(find<QListWidget>(w, "listascenariuszy"), QStringLiteral("Las"));
    QTest::mouseClick(find<QPushButton>(w, "Wczytaj"), Qt::LeftButton);
    QCOMPARE(messages_.size(), size_t{0});
    QCOMPARE(find<QLineEdit>(w, "nnazwa")->text(), QStringLiteral("Las"));
    QCOMPARE(find<QLineEdit>(w, "nautor")->text(), QStringLiteral("Jan"));
    QCOMPARE(find<QDateTimeEdit>(w, "ndatastworzenia")->dateTime(), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
    QCOMPARE(find<QSpinBox>(w, "szybczas")->value(), 77);
    QVERIFY(!find<QCheckBox>(w, "winksie")->isChecked());
    QVERIFY(find<QCheckBox>(w, "ciecz5")->isChecked());
    QVERIFY(!find<QCheckBox>(w, "ciecz0")->isChecked());
    QCOMPARE(items(find<QListWidget>(w, "wybobi")), QStringList({QStringLiteral("drzewo"), QStringLiteral("Kamien")}));
    QCOMPARE(find<QLabel>(w, "wybtex")->text(), QStringLiteral("trawa"));
    QVERIFY(find<qtkit::ZoomView>(w, "TexPodgob")->has_image());
    QVERIFY(!w.isWindowModified());
    // Read before the save, because the scenario is called Las and save() writes over this very
    // file. Read afterwards, it would be compared with itself.
    const QByteArray original = file(QStringLiteral("Scenarios/Las.K6Sce"));
    QVERIFY(w.save());
    QCOMPARE(file(QStringLiteral("Scenarios/Las.K6Sce")), original);
  }

  // A load that fails must report one message and leave the form alone. A file that is there but
  // damaged gives the read error; an unknown name, or one that leads out of the directory, is
  // reported as not existing, even though Las itself exists.
  void loadReportsMissingAndDamagedFiles() {
    struct Case {
      const char* name;
      const char* message;
    };
    const Case cases[] = {
        {"Zepsuty", "Blad przy odczycie pliku"},
        {"Obcy", "Blad przy odczycie pliku"},
        {"Nieznany", "Nie ma takiego pliku"},
        {"../Las", "Nie ma takiego pliku"},
    };
    for (const Case& c : cases) {
      ScenarioWindow w(game());
      // The typed author makes the form differ from a new one, so a failed load that reset the
      // form to its defaults would be noticed.
      QTest::keyClicks(find<QLineEdit>(w, "nautor"), QStringLiteral("niezapisany"));
      const QByteArray before = w.history()->current();
      // The list of messages is shared by the cases, so it is emptied before each load; otherwise
      // the second case would count two.
      messages_.clear();
      QVERIFY(!w.load(QLatin1String(c.name)));
      QCOMPARE(messages_.size(), size_t{1});
      QCOMPARE(messages_[0].caption, QStringLiteral("Blad"));
      QCOMPARE(messages_[0].text, QLatin1String(c.message));
      // The form is as it was.
      QCOMPARE(bytes_of(write_scenario_bytes(w.scenario())), before);
    }
  }

  // Names that are empty, hold a separator or a drive letter, or climb to the parent directory. A
  // row runs with its own init(), so the file count checked below starts at three each time.
  void unsafeNamesAreNotSaved_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("dots") << QStringLiteral("..");
    QTest::newRow("up") << QStringLiteral("../x");
    QTest::newRow("drive") << QStringLiteral("c:x");
  }
  void unsafeNamesAreNotSaved() {
    QFETCH(QString, name);
    ScenarioWindow w(game());
    find<QLineEdit>(w, "nnazwa")->setText(name);
    QVERIFY(!w.save());
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].caption, QStringLiteral("Blad"));
    QVERIFY(messages_[0].text.contains(QString::fromUtf8("nie może być nazwą pliku")));
    // "../x" would land in the game directory itself, which normally holds only subdirectories, so
    // both places are checked: no file here, and still the three original ones in Scenarios.
    QCOMPARE(QDir(game()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(QDir(game()).filePath(QStringLiteral("Scenarios"))).entryList(QDir::Files).size(), 3);
    // A refused save must not mark the form clean, or closing would drop the edits without the
    // question about saving.
    QVERIFY(w.isWindowModified());
  }

  // Covers adding, repeating, foreign sources, removing and clearing. A name already chosen is not
  // added twice, so the second drop brings in only Kamien. Dropping a chosen object back on the
  // full list removes it from the choice.
  void objectsAreDraggedInAndOut() {
    ScenarioWindow w(game());
    QListWidget* all = find<QListWidget>(w, "ListaObiektow");
    QListWidget* chosen = find<QListWidget>(w, "wybobi");
    drop(chosen, QStringLiteral("ListaObiektow"), {QStringLiteral("drzewo")});
    drop(chosen, QStringLiteral("ListaObiektow"), {QStringLiteral("Kamien"), QStringLiteral("drzewo")});
    QCOMPARE(items(chosen), QStringList({QStringLiteral("drzewo"), QStringLiteral("Kamien")}));
    drop(chosen, QStringLiteral("wybobi"), {QStringLiteral("plaski")});  // not from the object list
    drop(chosen, QStringLiteral("obcy"), {QStringLiteral("plaski")});
    QCOMPARE(chosen->count(), 2);
    drop(all, QStringLiteral("wybobi"), {QStringLiteral("drzewo")});
    QCOMPARE(items(chosen), QStringList({QStringLiteral("Kamien")}));
    QCOMPARE(all->count(), 4);  // the object list itself never changes
    drop(chosen, QStringLiteral("ListaObiektow"), {QStringLiteral("drzewo")});
    QCOMPARE(chosen->count(), 2);
    QTest::mouseClick(find<QPushButton>(w, "czyscliste"), Qt::LeftButton);
    QCOMPARE(chosen->count(), 0);
    // Each change was one step: three undos bring the second drop back.
    for (int i = 0; i < 3; ++i) w.history()->undo();
    // The undos take back the clearing, then the second adding of drzewo, then its removal. After
    // the first one the order would be Kamien, drzewo; only after the third is drzewo in front
    // again. The drops that changed nothing must not have recorded steps, or the count would be
    // off.
    QCOMPARE(items(chosen), QStringList({QStringLiteral("drzewo"), QStringLiteral("Kamien")}));
  }

  // An object whose picture the game cannot use is refused with the picture's message,
  // however it comes: dropped, or taken with Enter. Nothing changes, no step is recorded.
  void refusedObjectsCannotBeChosen() {
    ScenarioWindow w(game());
    QListWidget* all = find<QListWidget>(w, "ListaObiektow");
    QListWidget* chosen = find<QListWidget>(w, "wybobi");
    const struct {
      const char* name;
      const char* message;
    } cases[] = {{"plaski", "Zła ilość kolorów. TGA musi być 32-bitowa."}, {"spakowany", "TGA nie może być skompresowana."}};
    for (const auto& c : cases) {
      messages_.clear();
      drop(chosen, QStringLiteral("ListaObiektow"), {QLatin1String(c.name)});
      QCOMPARE(chosen->count(), 0);
      QCOMPARE(messages_.size(), size_t{1});
      QCOMPARE(messages_[0].caption, QStringLiteral("Blad"));
      QCOMPARE(messages_[0].text, QString::fromUtf8(c.message));
      // The signal is emitted directly, standing for Enter on the item. It takes a different way
      // into the window than the drop, so the refusal has to hold on both.
      emit all->itemActivated(all->findItems(QLatin1String(c.name), Qt::MatchExactly).value(0));
      QCOMPARE(chosen->count(), 0);
    }
    // Refusals leave the undo stack empty, so the window has nothing to save.
    QCOMPARE(w.history()->stack()->count(), 0);
    QVERIFY(!w.isWindowModified());
    // A good one among them goes in alone.
    drop(chosen, QStringLiteral("ListaObiektow"), {QStringLiteral("plaski"), QStringLiteral("Kamien")});
    QCOMPARE(items(chosen), QStringList({QStringLiteral("Kamien")}));
  }

  // A picture that fails its check gives one message and leaves the last good preview and its
  // labels in place. Previewing an object is no edit, while choosing a texture is, which is why
  // the modified flag is checked before and after trawa.
  void previewsCheckTheirPictures() {
    ScenarioWindow w(game());
    auto* podgob = find<qtkit::ZoomView>(w, "Podgob");
    click_item(find<QListWidget>(w, "ListaObiektow"), QStringLiteral("drzewo"));
    QCOMPARE(messages_.size(), size_t{0});
    QCOMPARE(podgob->image().size(), QSize(30, 40));
    // The tree is fully opaque, so the preview shows its own colour with no checker mixed in.
    QCOMPARE(podgob->image().pixel(3, 3), qRgb(0x20, 0x80, 0x20));
    QCOMPARE(find<QLabel>(w, "obinazwa")->text(), QStringLiteral("drzewo"));
    QCOMPARE(find<QLabel>(w, "obiwlasciwosci")->text(), QStringLiteral("30x40"));
    struct Case {
      const char* list;
      const char* item;
      QString message;
    };
    const Case cases[] = {
        {"ListaObiektow", "plaski", qtkit::tga_depth_error(qtkit::TgaUse::Object)},
        {"ListaObiektow", "spakowany", qtkit::tga_compressed_error()},
        {"TexListaObiektow", "pusta", qtkit::tga_read_error()},
    };
    for (const Case& c : cases) {
      messages_.clear();
      click_item(find<QListWidget>(w, QLatin1String(c.list)), QLatin1String(c.item));
      QCOMPARE(messages_.size(), size_t{1});
      QCOMPARE(messages_[0].caption, QStringLiteral("Blad"));
      QCOMPARE(messages_[0].text, c.message);
    }
    // Nothing changed: the tree is still shown, no texture was chosen.
    QCOMPARE(podgob->image().size(), QSize(30, 40));
    QCOMPARE(find<QLabel>(w, "obinazwa")->text(), QStringLiteral("drzewo"));
    // Still empty, as the one texture clicked so far could not be read.
    QCOMPARE(find<QLabel>(w, "wybtex")->text(), QString());
    QVERIFY(!w.isWindowModified());
    // A 24-bit texture is fine; choosing it is an edit.
    click_item(find<QListWidget>(w, "TexListaObiektow"), QStringLiteral("trawa"));
    QCOMPARE(find<QLabel>(w, "wybtex")->text(), QStringLiteral("trawa"));
    QCOMPARE(find<qtkit::ZoomView>(w, "TexPodgob")->image().pixel(0, 0), qRgb(40, 160, 40));
    QVERIFY(w.isWindowModified());
    // Zoom buttons: "1" fits, the bar shows zoom x 100.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The page has to be the visible one for its layout to give the view its final size, which the
    // fit below depends on.
    w.pages()->setCurrentIndex(1);
    QTest::mouseClick(find<QPushButton>(w, "zoomin"), Qt::LeftButton);
    QCOMPARE(podgob->zoom(), 2.0);
    QCOMPARE(find<QSlider>(w, "zoombar")->value(), 200);
    QTest::mouseClick(find<QPushButton>(w, "zoomcale"), Qt::LeftButton);
    // The fit keeps five pixels free on each side, hence ten off both dimensions. For a viewport
    // of 310 x 210 the room is 300 x 200, the ratios for a 30 x 40 picture are 10 and 5, and the
    // smaller one, 5, is the zoom.
    const QSize room = podgob->viewport()->size() - QSize(10, 10);
    QCOMPARE(podgob->zoom(), std::min(room.width() / 30.0, room.height() / 40.0));
    QTest::mouseClick(find<QPushButton>(w, "Texwiele"), Qt::LeftButton);
    QVERIFY(find<qtkit::ZoomView>(w, "TexPodgob")->tiled());
  }

  // A click moves the mode on by one and wraps from 3 to 0. The four clicks bring the top edge
  // back to mode 1, and the colour check at the end relies on that; changing the number of clicks
  // would break it.
  void edgesCycleAndTakeColours() {
    ScenarioWindow w(game());
    QPushButton* mode = find<QPushButton>(w, "wierzchrodz");
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
      QTest::mouseClick(mode, Qt::LeftButton);
      seen << mode->text();
    }
    QCOMPARE(seen, QStringList({QStringLiteral("Rodzaj= 2"), QStringLiteral("Rodzaj= 3"), QStringLiteral("Rodzaj= 0"),
                                QStringLiteral("Rodzaj= 1")}));
    // A cancelled colour dialog changes nothing.
    const QByteArray before = w.history()->current();
    // No colour has been set as the answer in this test yet, so the hook acts as a cancelled
    // dialog. The snapshot must stay the same.
    QTest::mouseClick(find<QPushButton>(w, "spodkol"), Qt::LeftButton);
    QCOMPARE(w.history()->current(), before);
    // The colour shows in mode 1 (the top edge is back there); modes 2 and 3 are greys.
    colour_answer_ = QColor(255, 0, 0);
    QTest::mouseClick(find<QPushButton>(w, "wierzchkol"), Qt::LeftButton);
    QCOMPARE(w.scenario().top_colour, 0xFF0000);
    QCOMPARE(find<QWidget>(w, "wierzch")->grab().toImage().pixel(10, 10), qRgb(255, 0, 0));
    // The bottom edge was never switched from its default mode 2, so it shows a fixed grey and not
    // its colour.
    QCOMPARE(find<QWidget>(w, "spod")->grab().toImage().pixel(10, 10), qRgb(0x30, 0x30, 0x30));
  }

  // Between two enabled hours a channel moves in a straight line and is rounded. Keys at 2 and 5
  // make 3:00 a third of the way: 32 / 3 = 10.67 gives 11. Past the last key the line runs over
  // midnight to the first: from 5 to 2 is 21 hours, 23:00 is 18 of them, and 32 - 32 * 18 / 21 =
  // 4.57 gives 5.
  void skyInterpolatesBetweenKeys() {
    struct Case {
      const char* what;
      std::vector<std::pair<int, std::array<uint8_t, 3>>> keys;  // hour, top colour
      int hour, minutes;
      std::array<uint8_t, 3> top;
    };
    const Case cases[] = {
        {"on a key", {{2, {0, 0, 64}}, {5, {0, 32, 96}}}, 2, 0, {0, 0, 64}},
        {"a third of the way", {{2, {0, 0, 64}}, {5, {0, 32, 96}}}, 3, 0, {0, 11, 75}},
        {"with minutes", {{2, {0, 0, 64}}, {5, {0, 32, 96}}}, 4, 30, {0, 27, 91}},
        {"across midnight", {{2, {0, 0, 64}}, {5, {0, 32, 96}}}, 23, 0, {0, 5, 69}},
        {"23:30 halfway to 0", {{23, {10, 20, 30}}, {0, {30, 40, 50}}}, 23, 30, {20, 30, 40}},
        {"ties to even", {{0, {0, 0, 0}}, {2, {1, 3, 5}}}, 1, 0, {0, 2, 2}},
        {"one key", {{7, {9, 8, 7}}}, 3, 45, {9, 8, 7}},
        {"no key: black", {}, 13, 10, {0, 0, 0}},
    };
    for (const Case& c : cases) {
      // The braces zero the keys, so the hours a case does not name are disabled.
      HourKeys keys{};
      for (const auto& [h, rgb] : c.keys) {
        keys[static_cast<size_t>(h)].enabled = 1;
        keys[static_cast<size_t>(h)].top = rgb;
        // The bottom gets the top's channels in reverse order, so taking one for the other shows
        // up in the result. In "ties to even" the halves 0.5, 1.5 and 2.5 of the top become 0, 2
        // and 2.
        keys[static_cast<size_t>(h)].bottom = {rgb[2], rgb[1], rgb[0]};
      }
      const SkyColours s = sky_at(keys, c.hour, c.minutes);
      QVERIFY2(s.top == c.top, c.what);
      // The bottom colour is compared for the cases with one key or none; the top is compared for
      // all of them.
      QVERIFY2((s.bottom == std::array<uint8_t, 3>{c.top[2], c.top[1], c.top[0]}) || c.keys.size() > 1, c.what);
    }
    QCOMPARE(sky_colour_text({0x12, 0x34, 0x56}), QStringLiteral("#123456"));
  }

  void skyPanelsAndPreviewFollowTheKeys() {
    ScenarioWindow w(game());
    // The hour's check box and its colour buttons.
    colour_answer_ = QColor(255, 255, 255);
    QTest::mouseClick(find<QPushButton>(w, "gora13"), Qt::LeftButton);
    QCOMPARE(w.hour_keys()[13].top, (std::array<uint8_t, 3>{255, 255, 255}));
    QWidget* swatch13 = find<QWidget>(w, "niebo13");
    // The top row of a swatch shows the hour's top colour as it was chosen.
    QCOMPARE(swatch13->grab().toImage().pixel(55, 0), qRgb(255, 255, 255));
    // No hour enabled: every swatch crossed out, the preview black, and it all ends.
    set_keys_none(w);
    const QImage crossed = find<QWidget>(w, "niebo5")->grab().toImage();
    // Collects the different colours in 80 pixels of one column. A painted sky would give many
    // shades, while a crossed-out swatch gives just the background and the lines.
    QSet<QRgb> colours;
    for (int y = 20; y < 100; ++y) colours.insert(crossed.pixel(60, y));
    QVERIFY(colours.contains(qRgb(150, 150, 150)));
    QVERIFY(colours.size() <= 3);  // window colour and the grey lines
    const QImage preview = find<QWidget>(w, "podgladtla")->grab().toImage();
    QCOMPARE(preview.pixel(90, 150), qRgb(0, 0, 0));
    QCOMPARE(preview.pixel(20, 290), qRgb(0, 0, 0));
    // The clock runs: 23:59 becomes 00:00.
    find<QSpinBox>(w, "czastla")->setValue(23);
    find<QSpinBox>(w, "minutytla")->setValue(59);
    // The timer's handler is called directly, so the test need not wait for the clock. One call
    // advances a minute and must carry into both the hour and the day.
    w.TimerTlaTimer();
    QCOMPARE(find<QSpinBox>(w, "czastla")->value(), 0);
    QCOMPARE(find<QSpinBox>(w, "minutytla")->value(), 0);
    // The panels fill the width in columns of 120 pixels.
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.pages()->setCurrentIndex(3);
    QScrollArea* area = find<QScrollArea>(w, "skroltla");
    // Counts the columns as the layout should. A viewport 840 wide holds 7, so panels 0 to 6 fill
    // the first row and godzina7 opens the second, 150 pixels lower. The position checked for
    // godzina1 needs at least two columns, which the width of 900 is there to provide.
    const int cols = std::max(1, area->viewport()->width() / 120);
    QCOMPARE(find<QWidget>(w, QStringLiteral("godzina%1").arg(cols))->pos(), QPoint(4, 154));
    QCOMPARE(find<QWidget>(w, "godzina1")->pos(), QPoint(124, 4));
  }

  // Five edits of different kinds, undone and redone through the window's actions. Comparing whole
  // snapshots at both ends catches a field that the history fails to carry.
  void undoRestoresTheFileByteForByte() {
    ScenarioWindow w(game());
    const QByteArray start = w.history()->current();
    QTest::keyClicks(find<QLineEdit>(w, "nautor"), QStringLiteral("Ala"));
    find<QCheckBox>(w, "ciecz3")->setChecked(true);
    QTest::mouseClick(find<QPushButton>(w, "spodrodz"), Qt::LeftButton);
    // Hour 0 is enabled by default, so this really is a change and records a step.
    find<QCheckBox>(w, "godzinawl0")->setChecked(false);
    drop(find<QListWidget>(w, "wybobi"), QStringLiteral("ListaObiektow"), {QStringLiteral("drzewo")});
    const QByteArray end = w.history()->current();
    QCOMPARE(w.history()->stack()->count(), 5);  // typing "Ala" is one step
    QVERIFY(w.isWindowModified());
    QAction* undo = w.findChild<QAction*>(QStringLiteral("akcjaCofnij"));
    QAction* redo = w.findChild<QAction*>(QStringLiteral("akcjaPonow"));
    QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                                      QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    for (int i = 0; i < 5; ++i) undo->trigger();
    QCOMPARE(bytes_of(write_scenario_bytes(w.scenario())), start);
    // The hour must come back both in the window's keys and in its check box; the bytes alone
    // would not show a box left behind.
    QVERIFY(w.hour_keys()[0].enabled);
    QVERIFY(find<QCheckBox>(w, "godzinawl0")->isChecked());
    // Undoing back to the starting state makes the window clean again without a save.
    QVERIFY(!w.isWindowModified());
    for (int i = 0; i < 5; ++i) redo->trigger();
    QCOMPARE(bytes_of(write_scenario_bytes(w.scenario())), end);
    QCOMPARE(find<QLineEdit>(w, "nautor")->text(), QStringLiteral("Ala"));
    QCOMPARE(find<QPushButton>(w, "spodrodz")->text(), QStringLiteral("Rodzaj= 3"));
  }

  // A number typed into a box until the focus leaves it is one step; undoing back to the
  // saved scenario takes the "*" away; redo answers Ctrl+Y and Ctrl+Shift+Z.
  void oneStepPerTypedNumberAndRedoKeys() {
    ScenarioWindow w(game());
    QVERIFY(show_active(w));
    QSpinBox* speed = find<QSpinBox>(w, "szybczas");
    speed->setFocus();
    // The selection makes the typed digits replace the old number. Without it they would be added
    // to the 40 already in the box.
    speed->selectAll();
    QTest::keyClicks(speed, QStringLiteral("55"));
    QCOMPARE(speed->value(), 55);
    QCOMPARE(w.history()->stack()->count(), 1);
    // Moving the focus away and back ends the run of typing, so 66 becomes a second step and does
    // not merge into the first.
    find<QLineEdit>(w, "nautor")->setFocus();
    speed->setFocus();
    speed->selectAll();
    QTest::keyClicks(speed, QStringLiteral("66"));
    QCOMPARE(w.history()->stack()->count(), 2);
    // The callback lets the helper compare the form's bytes around its key presses. It has to
    // finish with the last step redone, since 66 is expected right after it.
    check_redo_keys(w, [&] { return bytes_of(write_scenario_bytes(w.scenario())); });
    QCOMPARE(speed->value(), 66);
    w.history()->undo();
    QCOMPARE(speed->value(), 55);
    w.history()->undo();
    QVERIFY(!w.isWindowModified());
  }

  // Closing asks exactly one question either way: an unmodified window asks whether to leave, with
  // Yes or No, and a modified one asks about saving. Saved tells whether the file must exist
  // afterwards.
  void closingAsks() {
    struct Case {
      bool edit;
      QMessageBox::StandardButton answer;
      bool closes;
      bool saved;
    };
    const Case cases[] = {
        {false, QMessageBox::Yes, true, false},
        {false, QMessageBox::No, false, false},
        {true, QMessageBox::Save, true, true},
        {true, QMessageBox::Discard, true, false},
        {true, QMessageBox::Cancel, false, false},
    };
    for (const Case& c : cases) {
      // The cases share one directory and the Save case leaves its file there, so it is removed
      // first; otherwise the Discard case after it would seem to have saved.
      QFile::remove(QDir(game()).filePath(QStringLiteral("Scenarios/Zamkniecie.K6Sce")));
      ScenarioWindow w(game());
      find<QLineEdit>(w, "nnazwa")->setText(QStringLiteral("Zamkniecie"));
      // The new name is itself an edit. Marking it clean leaves the spin box as the one thing that
      // decides which question is asked.
      w.history()->mark_clean();
      if (c.edit) find<QSpinBox>(w, "szybczas")->setValue(41);
      w.show();
      questions_.clear();
      answer_ = c.answer;
      QCOMPARE(w.close(), c.closes);
      QCOMPARE(questions_.size(), 1);
      QCOMPARE(questions_[0], c.edit ? QString::fromUtf8("Scenariusz ma niezapisane zmiany. Zapisać je?")
                                     : QString::fromUtf8("czy chcesz wyjść?"));
      QCOMPARE(QFile::exists(QDir(game()).filePath(QStringLiteral("Scenarios/Zamkniecie.K6Sce"))), c.saved);
    }
    // Loading another scenario over unsaved changes asks the same way; Cancel keeps them.
    ScenarioWindow w(game());
    find<QSpinBox>(w, "szybczas")->setValue(41);
    click_item(find<QListWidget>(w, "listascenariuszy"), QStringLiteral("Las"));
    answer_ = QMessageBox::Cancel;
    QTest::mouseClick(find<QPushButton>(w, "Wczytaj"), Qt::LeftButton);
    QCOMPARE(find<QSpinBox>(w, "szybczas")->value(), 41);
    answer_ = QMessageBox::Discard;
    QTest::mouseClick(find<QPushButton>(w, "Wczytaj"), Qt::LeftButton);
    // 77 is the speed stored in Las, so Discard let the load go through, while after Cancel the
    // box still held 41.
    QCOMPARE(find<QSpinBox>(w, "szybczas")->value(), 77);
  }

  // F9 saves first and launches only if that worked, so the game reads the scenario as it stands
  // in the form. The launch hook records the command instead of starting anything.
  void playSavesAndStartsTheGame() {
    ScenarioWindow w(game());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    find<QLineEdit>(w, "nnazwa")->setText(QStringLiteral("Do gry"));
    QTest::keyClick(&w, Qt::Key_F9);
    QVERIFY(QFile::exists(QDir(game()).filePath(QStringLiteral("Scenarios/Do gry.K6Sce"))));
    // The first entry is the program's path, which depends on where it was built, so it is left
    // out of the comparison.
    QCOMPARE(launched_.mid(1), QStringList({QStringLiteral("--game-dir"), QDir(game()).absolutePath(),
                                            QStringLiteral("--new-game"), QStringLiteral("--scenario"),
                                            QStringLiteral("Do gry"), QStringLiteral("--team-size"),
                                            QStringLiteral("5")}));
    QVERIFY(!w.isWindowModified());
    // An unsafe name is not saved and nothing starts.
    launched_.clear();
    find<QLineEdit>(w, "nnazwa")->setText(QStringLiteral("a/b"));
    QTest::keyClick(&w, Qt::Key_F9);
    QVERIFY(launched_.isEmpty());
  }

  // With the generated content (ARENA_CONTENT_DIR): every scenario loads and saves to the
  // same bytes; one made here is played through "Zagraj" by the real game, headless.
  void generatedContent() {
    const QString content = qEnvironmentVariable("ARENA_CONTENT_DIR");
    if (content.isEmpty()) QSKIP("ARENA_CONTENT_DIR is not set");
    QTemporaryDir copy;
    // The test saves into the directory, so it works on a copy. The "/." makes cp copy the
    // contents and not the directory itself, which would end up one level too deep.
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), content + QStringLiteral("/."), copy.path()}) == 0);
    ScenarioWindow w(copy.path());
    const QStringList names = items(find<QListWidget>(w, "listascenariuszy"));
    QVERIFY(names.size() >= 3);
    for (const QString& n : names) {
      const QString path = QDir(copy.path()).filePath(QStringLiteral("Scenarios/") + n + QStringLiteral(".K6Sce"));
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      // Read before load and save, since the save may write over this file.
      const QByteArray original = f.readAll();
      f.close();
      QVERIFY2(w.load(n), qPrintable(n));
      QVERIFY(w.save());
      // The save goes to the scenario's own name, which need not be its file's name
      // ("Mrozna zima" is called "Mroźna zima"): that file must hold the same bytes.
      const QString saved_as = find<QLineEdit>(w, "nnazwa")->text();
      QFile g(QDir(copy.path()).filePath(QStringLiteral("Scenarios/") + saved_as + QStringLiteral(".K6Sce")));
      QVERIFY2(g.open(QIODevice::ReadOnly), qPrintable(saved_as));
      QVERIFY2(g.readAll() == original, qPrintable(n));
    }
    QCOMPARE(messages_.size(), size_t{0});
    // Every generated object and texture has a preview.
    for (const QString& o : items(find<QListWidget>(w, "ListaObiektow"))) QVERIFY2(w.show_object(o), qPrintable(o));
    for (const QString& t : items(find<QListWidget>(w, "TexListaObiektow"))) QVERIFY2(w.choose_texture(t), qPrintable(t));

    // A scenario of its own: a red evening sky at every hour, one object, a texture.
    find<QLineEdit>(w, "nnazwa")->setText(QStringLiteral("Czerwony wieczor"));
    // With hour 0 as the one key left, the sky is the same at any time of day, so the picture does
    // not depend on the hour at which the game starts.
    set_keys_none(w);
    find<QCheckBox>(w, "godzinawl0")->setChecked(true);
    colour_answer_ = QColor(200, 40, 20);
    QTest::mouseClick(find<QPushButton>(w, "gora0"), Qt::LeftButton);
    colour_answer_ = QColor(250, 160, 60);
    QTest::mouseClick(find<QPushButton>(w, "dol0"), Qt::LeftButton);
    find<QPushButton>(w, "czyscliste")->click();
    const QString object = items(find<QListWidget>(w, "ListaObiektow")).value(0);
    drop(find<QListWidget>(w, "wybobi"), QStringLiteral("ListaObiektow"), {object});
    w.choose_texture(items(find<QListWidget>(w, "TexListaObiektow")).value(0));
    w.ZagrajClick();
    // Index 5 is the scenario's name: the program, "--game-dir", the directory, "--new-game" and
    // "--scenario" come before it.
    QCOMPARE(launched_.value(5), QStringLiteral("Czerwony wieczor"));
    const QString shots = qEnvironmentVariable("EDITOR_SHOTS");
    const QString shot = QDir(shots.isEmpty() ? copy.path() : shots).filePath(QStringLiteral("scenedit-game.png"));
    QProcess game;
    // The dummy audio driver lets SDL start on a machine without a sound device; the rest of the
    // environment is passed on unchanged.
    game.setProcessEnvironment([] {
      QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
      e.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
      return e;
    }());
    // The click only recorded its command, so the real program is started here with the same
    // arguments plus those for a headless run. The fixed seed and tick count keep the run the same
    // from one time to the next.
    game.start(QStringLiteral(ARENA_PROGRAM), launched_.mid(1) + QStringList{QStringLiteral("--headless"), QStringLiteral("--seed"),
                                                                   QStringLiteral("3"), QStringLiteral("--ticks"),
                                                                   QStringLiteral("40"), QStringLiteral("--screenshot"),
                                                                   QStringLiteral("40:") + shot});
    // Waits up to four minutes. It also returns false when the program could not be started at
    // all.
    QVERIFY(game.waitForFinished(240000));
    QVERIFY2(game.exitCode() == 0, game.readAllStandardError().constData());
    QImage picture(shot);
    QVERIFY(!picture.isNull());
    // The sky at the top is the scenario's red, not a default blue: much of the top band
    // (objects and characters stand in front of some of it) is red.
    int red = 0, all = 0;
    // Samples the top 30 rows at every second column. For a picture 800 wide that is 12000 points,
    // and more than 3000 of them must count as red.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < picture.width(); x += 2, ++all) {
        const QColor c = picture.pixelColor(x, y);
        // The chosen top colour (200, 40, 20) passes with room to spare: 200 is above 150, 20 is
        // below 120, and 200 is above 40 + 60.
        if (c.red() > 150 && c.blue() < 120 && c.red() > c.green() + 60) ++red;
      }
    QVERIFY2(red * 4 > all, qPrintable(QStringLiteral("%1 of %2 red").arg(red).arg(all)));

    // These pictures are for looking at and are taken only when EDITOR_SHOTS names a directory.
    if (!shots.isEmpty()) {
      w.load(names.value(0));
      w.show_object(object);
      w.choose_texture(QStringLiteral("trawa"));
      w.resize(900, 640);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      QVERIFY(!qtkit::grab_tabs(&w, w.pages(), shots, QStringLiteral("scenedit")).isEmpty());
    }
  }
};

// Creates the QApplication that the widgets need and runs the test slots in the order they are
// declared.
QTEST_MAIN(TestScenedit)
#include "test_scenedit.moc"
