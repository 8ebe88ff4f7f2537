// Setup driven like a user would: controls found by name, clicks and key presses.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "common/binstream.h"
#include "common/config.h"
#include "key_capture.h"
#include "qtkit/messages.h"
#include "qtkit/util.h"
#include "setup_window.h"

// Drives SetupWindow through its named controls and checks what ends up on screen, in the message
// list and in the configuration file. Qt Test calls init before every private slot, so each test
// starts with an empty temporary directory and no recorded messages. A test constructs the window
// on that directory, which makes it load the file there, then clicks or types, and finally
// inspects the window or decodes the saved file with read_back. Messages reach the tests through a
// hook installed once in initTestCase, so a test that needs a clean list partway through must
// clear it itself.
class TestSetup : public QObject {
  Q_OBJECT

 private:
  // Filled by the message hook in the order the messages are raised. init empties it, and tests
  // clear it again where a window opened without a file has already added its missing-file
  // message.
  std::vector<qtkit::Message> messages_;
  // Replaced in init. Destroying the previous QTemporaryDir also deletes its directory, so no file
  // carries over from one test to the next.
  std::unique_ptr<QTemporaryDir> dir_;

  template <class T>
  static T* find(SetupWindow& w, const char* name) {
    // The names are the object names set by the window. A missing control ends the run through
    // qFatal, which lets callers use the result without a null check.
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("control %s not found", name);
    return c;
  }
  // SetupWindow is given only the directory, so this name must match the one it reads and writes.
  QString file() const { return dir_->filePath(QStringLiteral("K6konfig.kfg")); }
  // Gives an empty array when the file cannot be opened, so a missing file shows up as a size
  // mismatch in the caller.
  QByteArray file_bytes() const {
    QFile f(file());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Plants a file before a window is constructed, since the constructor is what loads it. A failed
  // QVERIFY returns from this helper only; the calling test goes on, but is still recorded as
  // failed.
  void put_file(const std::vector<uint8_t>& bytes) const {
    QFile f(file());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  }
  // Decodes the file with load_general_config instead of asking the window, so it checks the
  // stored values independently of the controls. After a failed read it only warns and returns
  // whatever c holds, leaving the caller's comparisons to fail.
  GeneralConfig read_back() const {
    GeneralConfig c;
    ConfigReadResult r = load_general_config(qtkit::local_path(file()), c);
    if (!r.ok()) qWarning("the file did not read back");
    return c;
  }
  // Clicks a check box on its indicator (the widget may be wider than its text).
  static void click_box(QCheckBox* c) {
    // Aims 8 pixels from the left edge at half height, where the indicator sits. The height is
    // taken from the widget, so the box should have its final layout by then.
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(8, c->height() / 2));
  }
  // Clicks a key button and answers the capture window with one key.
  void capture(SetupWindow& w, int binding, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The binding number is part of the button's name: 19 gives "klawisz19". The click has to come
    // first, because it opens the capture window for that binding.
    QTest::mouseClick(find<QPushButton>(w, qPrintable(QStringLiteral("klawisz%1").arg(binding))), Qt::LeftButton);
    KeyCaptureWindow* cap = w.capture_window();
    QVERIFY(cap->isVisible());
    QCOMPARE(cap->binding(), binding);
    QTest::keyClick(cap, key, mods);
    // Holds for an accepted key and for Escape, as both close the window. A key that leaves it
    // open must be sent without this helper.
    QVERIFY(!cap->isVisible());
  }

 private slots:
  void initTestCase() {
    // The hook captures this, so the test object has to outlive any message. QTEST_MAIN keeps it
    // alive for the whole run.
    qtkit::set_message_hook([this](const qtkit::Message& m) { messages_.push_back(m); });
  }
  void init() {
    messages_.clear();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
  }

  void missingFileShowsTheMessageAndKeepsTheDefaults() {
    SetupWindow w(dir_->path());
    // Exactly one message: constructing the window on an empty directory reports the missing file
    // once.
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].caption, QStringLiteral("Blad"));
    QCOMPARE(messages_[0].text, QString::fromUtf8("Brak pliku konfiguracji, zostanie przywrócona konfiguracja domyślna"));
    QCOMPARE(messages_[0].icon, QMessageBox::Critical);
    QCOMPARE(w.windowTitle(), QStringLiteral("Arena - Konfiguracja"));
    QCOMPARE(w.size(), QSize(401, 484));
    QTabWidget* tabs = w.pages();
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i) names << tabs->tabText(i);
    QCOMPARE(names, QStringList({QString::fromUtf8("Grafika"), QString::fromUtf8("Detale"),
                                 QString::fromUtf8("Dźwięki"), QString::fromUtf8("Klawisze"),
                                 QString::fromUtf8("O programie")}));
    QCOMPARE(find<QComboBox>(w, "grozdzielczosc")->currentText(), QString::fromUtf8("640 x 480 (Domyślnie)"));
    QCOMPARE(find<QComboBox>(w, "grozdzielczosc")->count(), 7);
    QCOMPARE(find<QComboBox>(w, "gbitdepth")->currentText(), QString::fromUtf8("32-bit (Domyślnie)"));
    QCOMPARE(find<QComboBox>(w, "grefresz")->currentText(), QString::fromUtf8("Bez zmieniania (Domyślnie)"));
    QCOMPARE(find<QComboBox>(w, "grefresz")->itemText(8), QStringLiteral("100Hz"));
    QCOMPARE(find<QComboBox>(w, "gbitdepthtex")->currentIndex(), 0);
    // These check box states are the starting point for changedControlsSurviveSaveAndReopen, where
    // one click flips each box it touches.
    QVERIFY(find<QCheckBox>(w, "gaa")->isChecked());
    QVERIFY(find<QCheckBox>(w, "gdither")->isChecked());
    QVERIFY(find<QCheckBox>(w, "gvsync")->isChecked());
    QVERIFY(find<QCheckBox>(w, "gfullscr")->isChecked());
    QVERIFY(!find<QCheckBox>(w, "gtripbuf")->isChecked());
    QCOMPARE(find<QSpinBox>(w, "ilpoc")->value(), 200);
    QCOMPARE(find<QSpinBox>(w, "ilsyf")->value(), 600);
    QCOMPARE(find<QSpinBox>(w, "ildeszcz")->value(), 100);
    QCOMPARE(find<QSpinBox>(w, "ilciezkie")->value(), 20);
    // The range 10 to 999 matters later too: unknownValuesAndHostileMaxima expects an oversized
    // value to stop at 999.
    QCOMPARE(find<QSpinBox>(w, "ilpoc")->minimum(), 10);
    QCOMPARE(find<QSpinBox>(w, "ilpoc")->maximum(), 999);
    QVERIFY(!find<QCheckBox>(w, "dwylaczdzwieki")->isChecked());
    QCOMPARE(find<QSpinBox>(w, "dilekanalow")->value(), 20);
    QCOMPARE(find<QSpinBox>(w, "dilekanalow")->minimum(), 4);
    QCOMPARE(find<QSpinBox>(w, "dilekanalow")->maximum(), 64);
    QCOMPARE(find<QPushButton>(w, "klawisz0")->text(), QStringLiteral("Left"));
    QCOMPARE(find<QPushButton>(w, "klawisz17")->text(), QStringLiteral("RCtrl"));
    QCOMPARE(find<QPushButton>(w, "klawisz30")->geometry(), QRect(280, 630, 90, 20));
    QCOMPARE(find<QPushButton>(w, "bok")->text(), QString::fromUtf8("Zapisz i zakończ"));
    QCOMPARE(find<QPushButton>(w, "SpeedButton1")->text(), QString::fromUtf8("Anuluj i zakończ"));
    // The defaults live only in the window at this point. Opening it creates no file; saving does.
    QVERIFY(!QFile::exists(file()));
  }

  // Saving untouched defaults must give byte for byte what write_general_config produces for them,
  // which shows that the trip through the controls alters nothing.
  void savedDefaultsAreThe107ByteFile() {
    SetupWindow w(dir_->path());
    QTest::mouseClick(find<QPushButton>(w, "bok"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const QByteArray bytes = file_bytes();
    const std::vector<uint8_t> expected = write_general_config(setup_default_general_config());
    QCOMPARE(bytes.size(), qsizetype(107));
    QCOMPARE(bytes, QByteArray(reinterpret_cast<const char*>(expected.data()), 107));
  }

  void changedControlsSurviveSaveAndReopen() {
    {
      SetupWindow w(dir_->path());
      w.show();
      // Waits until the window is really on screen, so that the check boxes have their final size
      // before click_box computes a position from it.
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      find<QComboBox>(w, "grozdzielczosc")->setCurrentIndex(4);  // 800 x 600
      find<QComboBox>(w, "gbitdepth")->setCurrentIndex(1);       // 16-bit
      find<QComboBox>(w, "grefresz")->setCurrentIndex(6);        // 85Hz
      find<QComboBox>(w, "gbitdepthtex")->setCurrentIndex(2);
      click_box(find<QCheckBox>(w, "gaa"));  // on the visible tab
      click_box(find<QCheckBox>(w, "gfullscr"));
      click_box(find<QCheckBox>(w, "gtripbuf"));
      find<QSpinBox>(w, "ilpoc")->setValue(555);
      find<QSpinBox>(w, "ilprzedm")->setValue(10);
      // Brings the sound page to the front, so that the music check box is visible and laid out
      // before it is clicked.
      w.pages()->setCurrentIndex(2);
      click_box(find<QCheckBox>(w, "dwylaczmuzyke"));
      find<QSpinBox>(w, "dilekanalow")->setValue(32);
      capture(w, 19, Qt::Key_Space);
      QTest::mouseClick(find<QPushButton>(w, "bok"), Qt::LeftButton);
    }
    // The first window reported the missing file. Clearing that lets the next check prove that the
    // saved file loads without complaint. The first window is already destroyed, so the values
    // below can only come from disk.
    messages_.clear();
    SetupWindow w(dir_->path());
    QVERIFY(messages_.empty());
    QCOMPARE(find<QComboBox>(w, "grozdzielczosc")->currentIndex(), 4);
    QCOMPARE(find<QComboBox>(w, "gbitdepth")->currentIndex(), 1);
    QCOMPARE(find<QComboBox>(w, "grefresz")->currentIndex(), 6);
    QCOMPARE(find<QComboBox>(w, "gbitdepthtex")->currentIndex(), 2);
    QVERIFY(!find<QCheckBox>(w, "gaa")->isChecked());
    QVERIFY(!find<QCheckBox>(w, "gfullscr")->isChecked());
    QVERIFY(find<QCheckBox>(w, "gtripbuf")->isChecked());
    QCOMPARE(find<QSpinBox>(w, "ilpoc")->value(), 555);
    QCOMPARE(find<QSpinBox>(w, "ilprzedm")->value(), 10);
    QVERIFY(find<QCheckBox>(w, "dwylaczmuzyke")->isChecked());
    QCOMPARE(find<QSpinBox>(w, "dilekanalow")->value(), 32);
    QCOMPARE(find<QPushButton>(w, "klawisz19")->text(), QStringLiteral("Space"));

    // The game reads what Setup shows.
    GeneralConfig c = read_back();
    // One list choice sets two fields: index 4 stores both 800 and 600.
    QCOMPARE(c.gfx_width, 800);
    QCOMPARE(c.gfx_height, 600);
    QCOMPARE(c.gfx_bits, 16);
    QCOMPARE(c.gfx_refresh, 85);
    QCOMPARE(c.texture_depth_mode, 2);
    QCOMPARE(int(c.gfx_antialias), 0);
    // Stored the other way round from the check box: clearing gfullscr gives gfx_windowed 1.
    QCOMPARE(int(c.gfx_windowed), 1);
    // Ticking gtripbuf is stored as a count of 3 back buffers, not as a flag.
    QCOMPARE(c.gfx_back_buffers, 3);
    QCOMPARE(int(c.max_projectiles), 555);
    QCOMPARE(int(c.max_items), 10);
    QCOMPARE(int(c.music_disabled), 1);
    QCOMPARE(int(c.sound_channels), 32);
    QCOMPARE(int(c.key_bindings[19]), 0x39);
  }

  void capturedKeysAreStoredAsScanCodes() {
    SetupWindow w(dir_->path());
    // Each row gives the key press, the scan code it must store and the label the button must then
    // show. The modifiers count: Key_8 with KeypadModifier is the keypad key, 0x48, not the 8 in
    // the number row.
    struct Case {
      int binding;
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      int dik;
      const char* shown;
    } cases[] = {
        {0, Qt::Key_Q, Qt::NoModifier, 0x10, "Q"},
        {1, Qt::Key_Tab, Qt::NoModifier, 0x0F, "Tab"},
        {2, Qt::Key_Alt, Qt::AltModifier, 0x38, "LAlt"},
        {3, Qt::Key_8, Qt::KeypadModifier, 0x48, "KP8"},
        {4, Qt::Key_F12, Qt::NoModifier, 0x58, "F12"},
        {5, Qt::Key_Return, Qt::NoModifier, 0x1C, "Return"},
        {6, Qt::Key_Q, Qt::NoModifier, 0x10, "Q"},  // a key already bound elsewhere stays bound twice
    };
    for (const Case& c : cases) {
      capture(w, c.binding, c.key, c.mods);
      QCOMPARE(int(w.key_bindings()[c.binding]), c.dik);
      QCOMPARE(find<QPushButton>(w, qPrintable(QStringLiteral("klawisz%1").arg(c.binding)))->text(),
               QString::fromLatin1(c.shown));
    }
    // Binding 6 has since taken the same key, and binding 0 still keeps it.
    QCOMPARE(int(w.key_bindings()[0]), 0x10);
    // 72 is 0x48, the code just given to binding 3, so a default is not pushed out by a duplicate
    // either.
    QCOMPARE(int(w.key_bindings()[7]), 72);  // untouched

    // Escape cancels: nothing changes.
    capture(w, 8, Qt::Key_Escape);
    QCOMPARE(int(w.key_bindings()[8]), 80);
    QCOMPARE(find<QPushButton>(w, "klawisz8")->text(), QStringLiteral("KP2"));

    // A key the table does not know keeps the window waiting.
    QTest::mouseClick(find<QPushButton>(w, "klawisz9"), Qt::LeftButton);
    // Sent directly and not through capture(), which requires the window to be closed after its
    // key.
    QTest::keyClick(w.capture_window(), Qt::Key_MediaPlay);
    QVERIFY(w.capture_window()->isVisible());
    QTest::keyClick(w.capture_window(), Qt::Key_Escape);
    QVERIFY(!w.capture_window()->isVisible());
    // Neither the unknown key nor the Escape that followed changed the default.
    QCOMPARE(int(w.key_bindings()[9]), 75);

    // The restore button brings back every default.
    QTest::mouseClick(find<QPushButton>(w, "ButPrzywrocDomyslne"), Qt::LeftButton);
    // Compares the whole table, then one label, as the buttons must be refreshed along with the
    // stored codes.
    QCOMPARE(w.key_bindings(), kDefaultKeyBindings);
    QCOMPARE(find<QPushButton>(w, "klawisz0")->text(), QStringLiteral("Left"));
  }

  // On X11 the physical key counts, whatever the layout types: the key left of W is Q
  // (X11 key code 24) even where it types "A".
  void nativeKeyCodeWinsOnX11() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 platform");
    SetupWindow w(dir_->path());
    w.show();
    QTest::mouseClick(find<QPushButton>(w, "klawisz12"), Qt::LeftButton);
    // Built by hand because the fourth argument, the native scan code, is what this test is about.
    // Key_A and the text "a" deliberately disagree with it: code 24 must win and store 0x10, the
    // scan code of Q.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 24, 0, 0, QStringLiteral("a"));
    QCoreApplication::sendEvent(w.capture_window(), &press);
    QCOMPARE(int(w.key_bindings()[12]), 0x10);
    QTest::mouseClick(find<QPushButton>(w, "klawisz13"), Qt::LeftButton);
    // Qt reports Key_Control for both Ctrl keys, so only the native code 105 tells the right one
    // apart.
    QKeyEvent rctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 105, 0, 0);
    QCoreApplication::sendEvent(w.capture_window(), &rctrl);
    QCOMPARE(int(w.key_bindings()[13]), 0x9D);  // right Ctrl, not left
  }

  void cancelWritesNothing() {
    SetupWindow w(dir_->path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Shows the page that holds the spin box, so it can take the focus and receive Enter as it
    // would from a user.
    w.pages()->setCurrentIndex(1);
    QSpinBox* spin = find<QSpinBox>(w, "ilpoc");
    spin->setFocus();
    spin->setValue(300);
    QTest::keyClick(spin, Qt::Key_Return);  // Enter in a field neither saves nor closes
    QVERIFY(w.isVisible());
    QVERIFY(!QFile::exists(file()));
    QTest::mouseClick(find<QPushButton>(w, "SpeedButton1"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(file()));
  }

  void damagedFileKeepsWhatWasRead() {
    std::vector<uint8_t> bytes = write_general_config(setup_default_general_config());
    // Numbers are stored low byte first: 0x20 and 0x03 make 0x0320, which is 800, and 0x58 and
    // 0x02 make 0x0258, which is 600.
    bytes[0] = 0x20;  // width 800
    bytes[1] = 0x03;
    bytes[4] = 0x58;  // height 600
    bytes[5] = 0x02;
    // Cuts the 107-byte file to 30 bytes, well past the width and height, so the read fails only
    // after they have been taken.
    bytes.resize(30);
    put_file(bytes);
    SetupWindow w(dir_->path());
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].text, QStringLiteral("Blad przy odczycie pliku konfiguracji"));
    // Index 4 is 800 x 600. The default 640 x 480 here would mean that a failed read had thrown
    // away the fields already read.
    QCOMPARE(find<QComboBox>(w, "grozdzielczosc")->currentIndex(), 4);
    QCOMPARE(find<QSpinBox>(w, "ilpoc")->value(), 200);
  }

  void unknownValuesAndHostileMaxima() {
    GeneralConfig c = setup_default_general_config();
    c.gfx_width = 700;
    c.gfx_height = 500;
    c.gfx_refresh = 61;
    std::vector<uint8_t> bytes = write_general_config(c);
    // Low byte first, 0x70 + 0x11 * 256 + 0x01 * 65536 is 70000. Keeping the low 16 bits drops the
    // 65536 and leaves 4464, which is still above the control's limit.
    bytes[25] = 0x70; bytes[26] = 0x11; bytes[27] = 0x01;  // projectiles 70000, taken as 4464
    put_file(bytes);
    {
      SetupWindow w(dir_->path());
      QVERIFY(messages_.empty());
      // Values missing from the lists give no selection and no message, instead of jumping to a
      // default entry.
      QCOMPARE(find<QComboBox>(w, "grozdzielczosc")->currentIndex(), -1);
      QCOMPARE(find<QComboBox>(w, "grefresz")->currentIndex(), -1);
      QCOMPARE(find<QSpinBox>(w, "ilpoc")->value(), 999);  // the control's own range
      QTest::mouseClick(find<QPushButton>(w, "bok"), Qt::LeftButton);
    }
    GeneralConfig back = read_back();
    QCOMPARE(back.gfx_width, 700);  // no selection: the values read are kept
    QCOMPARE(back.gfx_height, 500);
    QCOMPARE(back.gfx_refresh, 61);
    // Unlike the lists, a spin box always holds a value, so saving writes its limited 999 over the
    // number from the file.
    QCOMPARE(int(back.max_projectiles), 999);
    {
      SetupWindow w(dir_->path());
      // A real selection does replace the kept 700 x 500.
      find<QComboBox>(w, "grozdzielczosc")->setCurrentIndex(5);
      QTest::mouseClick(find<QPushButton>(w, "bok"), Qt::LeftButton);
    }
    QCOMPARE(read_back().gfx_width, 1024);
  }

  void unwritableFileKeepsTheWindowOpen() {
    // A directory cannot be opened as a file for writing, so the block works whatever permissions
    // the test user has.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("K6konfig.kfg.tmp")));  // blocks the save
    SetupWindow w(dir_->path());
    // Drops the missing-file message raised by the constructor, so the count below covers the save
    // alone.
    messages_.clear();
    w.show();
    QTest::mouseClick(find<QPushButton>(w, "bok"), Qt::LeftButton);
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].text, QStringLiteral("Blad przy zapisie pliku konfiguracji"));
    // After a failed save the window stays open, so the user's choices are still there to retry.
    QVERIFY(w.isVisible());
  }

  // With SETUP_SCREENSHOTS=DIR set, saves every tab and the capture window as PNG files.
  void screenshots() {
    const QByteArray out = qgetenv("SETUP_SCREENSHOTS");
    // The directory must already exist. Saving an image does not create it, and the QVERIFY calls
    // below would fail.
    if (out.isEmpty()) QSKIP("SETUP_SCREENSHOTS not set");
    SetupWindow w(dir_->path());
    w.show();
    for (int i = 0; i < w.pages()->count(); ++i) {
      w.pages()->setCurrentIndex(i);
      // Lets pending layout and paint events run before the window is grabbed.
      QCoreApplication::processEvents();
      QVERIFY(w.grab().save(QStringLiteral("%1/setup_tab%2.png").arg(QString::fromLocal8Bit(out)).arg(i)));
    }
    w.pages()->setCurrentIndex(3);
    auto* scroll = find<QScrollArea>(w, "ScrollBox1");
    // Scrolls to the end of the key list, as its last buttons lie below the visible part;
    // klawisz30 sits at y 630 while the window is 484 high.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(QStringLiteral("%1/setup_tab3_end.png").arg(QString::fromLocal8Bit(out))));
    QTest::mouseClick(find<QPushButton>(w, "klawisz3"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(w.capture_window()->grab().save(QStringLiteral("%1/setup_capture.png").arg(QString::fromLocal8Bit(out))));
    // Closes the capture window without changing the binding.
    QTest::keyClick(w.capture_window(), Qt::Key_Escape);
  }
};

// Supplies main with a QApplication, which widgets need. The .moc include follows because a
// Q_OBJECT class declared in a .cpp file needs its generated code compiled into that same file.
QTEST_MAIN(TestSetup)
#include "test_setup.moc"
