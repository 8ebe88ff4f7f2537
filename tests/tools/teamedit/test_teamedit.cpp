// The team editor driven like a user would: its value rules and picture checks, loading and
// saving through the progress window, the preview's mouse, sounds, clean-up and "Zagraj".
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "common/anim_file.h"
#include "common/binstream.h"
#include "common/config.h"
#include "common/cp1250.h"
#include "common/wav.h"
#include "../editor_test_kit.h"
#include "progress_window.h"
#include "qtkit/dialogs.h"
#include "qtkit/grab.h"
#include "qtkit/history.h"
#include "qtkit/launch.h"
#include "qtkit/messages.h"
#include "qtkit/util.h"
#include "qtkit/zoom_view.h"
#include "team_rules.h"
#include "team_window.h"

namespace fs = std::filesystem;
using namespace teamfile;

namespace {

// Drives a TeamWindow through its named controls, its public calls and files in a temporary
// folder, then checks the document, the widgets and the disk. Hooks set once in initTestCase
// replace message boxes, file dialogs and questions, so nothing waits for a person; what was shown
// or asked lands in messages_ and questions_. Before each test, init empties those records and
// makes a new folder. The player below makes no sound: it writes through raw pointers into played_
// and stops_ of the test object, which therefore has to outlive the windows. Two tests need
// generated teams and skip when their environment variables are unset.
struct FakePlayer : SoundPlayer {
  // The window takes ownership of the player, so the records live outside it, where a test can
  // still read them after pressing a button.
  std::vector<std::string>* played;
  int* stops;
  FakePlayer(std::vector<std::string>* p, int* s) : played(p), stops(s) {}
  // Reports success for whatever path it gets and leaves the error text untouched, so tests see
  // which path was asked for, not whether it can be heard.
  bool play(const std::string& path, std::string*) override {
    played->push_back(path);
    return true;
  }
  void stop_all() override { ++*stops; }
};

// A TGA header and pixels: w x h, bpp bits, image type.
std::vector<uint8_t> tga(int w, int h, int bpp = 32, int type = 2) {
  std::vector<uint8_t> t(18, 0);
  t[2] = static_cast<uint8_t>(type);
  // Width and height are stored low byte first, as the TGA header has them. Sizes above 255
  // therefore need the second byte.
  t[12] = static_cast<uint8_t>(w);
  t[13] = static_cast<uint8_t>(w >> 8);
  t[14] = static_cast<uint8_t>(h);
  t[15] = static_cast<uint8_t>(h >> 8);
  t[16] = static_cast<uint8_t>(bpp);
  t[17] = 8;
  // The header's 18 bytes plus one filler byte per colour channel: 30 x 60 at 32 bits gives 18 +
  // 30 x 60 x 4 = 7218 bytes. The pixels stay plain whatever the type says, so type 10 changes
  // only the header.
  t.resize(18 + static_cast<size_t>(w) * h * (bpp / 8), 0x80);
  return t;
}

}  // namespace

// QtTest runs the private slots as tests in the order they are declared, with initTestCase once at
// the start and init before each one. Helpers belong in the plain private section above the slots,
// or they would be taken for tests.
class TestTeamedit : public QObject {
  Q_OBJECT

 private:
  std::vector<qtkit::Message> messages_;
  std::vector<std::string> played_;
  int stops_ = 0;
  // Replaced in init, which deletes the previous folder with all its files. Windows are locals of
  // the tests, so they are gone by then.
  std::unique_ptr<QTemporaryDir> dir_;
  QString next_file_;
  // The reply given to whatever question the window asks. A test that needs Cancel or Discard sets
  // it just before the action; init puts Yes back.
  QMessageBox::StandardButton answer_ = QMessageBox::Yes;
  std::vector<QString> questions_;

  std::unique_ptr<TeamWindow> window() {
    auto w = std::make_unique<TeamWindow>(dir_->path(), std::make_unique<FakePlayer>(&played_, &stops_));
    // The progress window must not be modal here: nobody is there to press OK, and the tests go on
    // to read its log and button after load_team or save_team.
    w->set_progress_modal(false);
    return w;
  }
  QString path(const QString& n) const { return dir_->filePath(n); }
  std::string local(const QString& n) const { return qtkit::local_path(path(n)); }
  // Returns void because QVERIFY leaves its function with a bare return. A failed write marks the
  // test as failed but ends only this helper.
  void put(const QString& n, const std::vector<uint8_t>& bytes) {
    // Creates missing parent folders, so names such as "src/stoi.tga" or "Teams/Obcy/anim1.tga"
    // work directly.
    fs::create_directories(fs::path(local(n)).parent_path());
    QVERIFY(write_file_atomic(local(n), bytes));
  }
  template <class T>
  static T* find(QWidget& w, const QString& name) {
    T* c = w.findChild<T*>(name);
    // A renamed control stops the whole run with its name in the output, instead of crashing later
    // on a null pointer.
    if (!c) qFatal("control %s not found", qPrintable(name));
    return c;
  }
  // setText alone does not emit editingFinished, so the signal is sent by hand to stand for Enter
  // or leaving the box.
  static void type(QLineEdit* e, const QString& text) {
    e->setText(text);
    emit e->editingFinished();
  }
  // A strip of `frames` 30 x 30 frames, as the animator exports it.
  static std::vector<uint8_t> strip(int frames) {
    Animation a = default_skeleton();
    a.set_frame_count(frames);
    Tobr o;
    o.width = 6;
    o.height = 3;
    o.pivot_x = 3;
    o.pivot_y = 1;
    // The pixel count has to match the size set above: 6 x 3 = 18.
    o.pixels.assign(18, rgba(200, 40, 40, 255));
    a.pictures.assign(8, o);
    return export_strip(a);
  }

 private slots:
  void initTestCase() {
    // The hooks are global and capture this, so one registration serves all the tests. They return
    // at once, which keeps the window's calls from blocking.
    qtkit::set_message_hook([this](const qtkit::Message& m) { messages_.push_back(m); });
    qtkit::set_file_hook([this](const qtkit::FileRequest&) { return next_file_; });
    qtkit::set_question_hook([this](const qtkit::Question& q) {
      questions_.push_back(q.text);
      return answer_;
    });
  }
  void init() {
    messages_.clear();
    played_.clear();
    questions_.clear();
    stops_ = 0;
    answer_ = QMessageBox::Yes;
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Saved teams go to this folder, and some tests save before they have put any file there.
    QDir(dir_->path()).mkdir(QStringLiteral("Teams"));
  }

  void valueRules() {
    using namespace teamrules;
    struct Parse {
      const char* text;
      bool ok;
      double value;
    };
    // Comma, point and even "x" work as the decimal sign, and spaces around the number are
    // ignored. A second sign ("1.2.3"), a lone minus or no digits at all give no value; the 0 in
    // those rows is only a filler and is not compared.
    const Parse parses[] = {{"400", true, 400},   {" 12,5 ", true, 12.5}, {"12.5", true, 12.5}, {"-7", true, -7},
                            {"3x25", true, 3.25}, {"abc", false, 0},      {"", false, 0},       {"1.2.3", false, 0},
                            {"-", false, 0},      {".5", true, 0.5}};
    for (const Parse& p : parses) {
      const auto v = parse_value(p.text);
      QVERIFY2(v.has_value() == p.ok, p.text);
      if (p.ok) QCOMPARE(*v, p.value);
    }
    // The fraction is cut off towards zero, not rounded: 99.9 gives 99, and -2.7 gives -2 rather
    // than -3.
    QCOMPARE(*parse_whole("99,9"), int64_t{99});
    QCOMPARE(*parse_whole("-2.7"), int64_t{-2});

    struct Rule {
      const char* what;
      int got, want;
    };
    // Delays wrap by 101 and are then raised to at least 1: 400 - 3 x 101 = 97, while 101 leaves 0
    // and becomes 1. Action frames wrap by the frame count (7 of 5 is 2, -1 is 4), are capped at
    // 255 and give 0 without frames. Hit coordinates and idle delays are clamped instead of
    // wrapped.
    const Rule rules[] = {
        {"delay 400", delay(400), 97},           {"delay 0", delay(0), 1},
        {"delay 101", delay(101), 1},            {"delay 100", delay(100), 100},
        {"delay -5", delay(-5), 1},              {"frame 7 of 5", action_frame(7, 5), 2},
        {"frame -1 of 5", action_frame(-1, 5), 4}, {"frame of none", action_frame(3, 0), 0},
        {"frame 300 of 400", action_frame(300, 400), 255},
        {"bomb 90 deg", bomb_angle_from_degrees(90), 15}, {"bomb 365 deg", bomb_angle_from_degrees(365), 0},
        {"bomb -6 deg", bomb_angle_from_degrees(-6), 59}, {"hold 300", hold_angle(300), 44},
        {"hold -1", hold_angle(-1), 255},        {"turn bomb left", turn_bomb_angle(2, -3), 56},
        {"turn hold left", turn_hold_angle(1, -1), 255}, {"turn bomb right", turn_bomb_angle(58, 2), 2},
        {"hit 200", hit_coordinate(200), 127},   {"hit -200", hit_coordinate(-200), -128},
        {"idle speed 0", idle_delay(0), 1},      {"idle speed 500", idle_delay(500), 100},
        {"offset of 0", offset_from_frame(0), -15}, {"offset of 29", offset_from_frame(29), 14},
    };
    // The bomb's angle has 60 steps of 6 degrees, so 365 gives step 60, which wraps to 0; the hold
    // angle wraps at 256, so 300 gives 44. A turn adds two steps per pixel dragged: 2 - 6 = -4
    // becomes 56, and 1 - 2 = -1 becomes 255.
    for (const Rule& r : rules) QVERIFY2(r.got == r.want, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(r.what)).arg(r.got)));

    // One edit of an idle entry. With a picture, the result must keep at least one frame and end
    // inside it: first + count may not exceed frames.
    struct Idle {
      int first, count;         // the entry before (0-based first)
      bool set_first;           // typing into "od klatki=" (else "ile klatek=")
      int typed, frames;
      int want_first, want_count;
    };
    // The typed first frame counts from 1, the stored one from 0. When the two values clash, the
    // one just typed wins: typing 9 of 10 stores 8 and cuts the count to 10 - 8 = 2, while typing
    // a count of 8 moves the first frame from 6 to 10 - 8 = 2.
    const Idle idles[] = {
        {0, 4, true, 3, 10, 2, 4},    // first frame 3 on screen is 2
        {0, 4, true, 9, 10, 8, 2},    // the count shrinks to end inside
        {0, 4, true, 50, 10, 9, 1},   // past the end: the last frame
        {0, 4, true, 0, 10, 0, 4},    // before the first
        {6, 2, false, 8, 10, 2, 8},   // a longer count moves the first frame back
        {0, 2, false, 0, 10, 0, 1},   // at least one frame
        {3, 2, false, 99, 10, 0, 10}, // at most the whole picture
        {3, 2, false, 5, 0, 0, 1},    // no picture
    };
    for (const Idle& c : idles) {
      TeamIdleEntry e{static_cast<int16_t>(c.first), static_cast<int16_t>(c.count), 5, 1};
      e = c.set_first ? idle_first(e, c.typed, c.frames) : idle_count(e, c.typed, c.frames);
      QCOMPARE(int{e.first_frame}, c.want_first);
      QCOMPARE(int{e.frame_count}, c.want_count);
      // Neither rule may touch the entry's other settings; the delay of 5 put in above has to come
      // out again.
      QCOMPARE(int{e.delay}, 5);
    }
  }

  void pictureChecks() {
    struct Case {
      const char* what;
      std::vector<uint8_t> file;
      bool animation;
      const char* message;
    };
    std::vector<uint8_t> rle = tga(30, 60, 32, 10);
    // One byte short of the size its header promises, which is enough to be refused as a read
    // error.
    std::vector<uint8_t> cut = tga(30, 60);
    cut.resize(cut.size() - 1);
    // Animation strips must be 30 wide with a height divisible by 30. Body parts may have another
    // width, and then the height must divide by that width: 96 = 6 x 16 passes, 40 does not. An
    // empty message means the picture is accepted.
    const Case cases[] = {
        {"fit strip", tga(30, 60), true, ""},
        {"one frame", tga(30, 30), true, ""},
        {"30 x 61", tga(30, 61), true, "Wysokość obrazka musi być wielokrotnością 30 pixeli."},
        {"32 x 60", tga(32, 60), true, "Szerokość obrazka musi być równa 30 pixeli."},
        {"24-bit", tga(30, 60, 24), true, "Zła ilość kolorów. TGA musi być 32-bitowa."},
        {"compressed", rle, true, "TGA nie może być skompresowana."},
        {"cut short", cut, true, "Blad przy odczycie pliku"},
        {"no header", std::vector<uint8_t>(10), true, "Blad przy odczycie pliku"},
        {"part 16 x 96", tga(16, 96), false, ""},
        {"part 16 x 40", tga(16, 40), false, "Wysokość obrazka musi być wielokrotnością 16 pixeli."},
    };
    for (const Case& c : cases)
      QVERIFY2(teamrules::check_picture(c.file, c.animation) == c.message, c.what);

    // The window shows the message in a box titled "Blad" and keeps the slot as it was.
    auto w = window();
    put(QStringLiteral("zly.tga"), tga(30, 61));
    QVERIFY(!w->take_file(anim_file(2), path(QStringLiteral("zly.tga"))));
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].caption, QStringLiteral("Blad"));
    QCOMPARE(messages_[0].text, QString::fromUtf8("Wysokość obrazka musi być wielokrotnością 30 pixeli."));
    // Refusal must come before the slot is changed; here the slot was empty and has to remain so.
    QVERIFY(w->doc().paths[2].empty());
    put(QStringLiteral("dobry.tga"), strip(4));
    QVERIFY(w->take_file(anim_file(2), path(QStringLiteral("dobry.tga"))));
    QCOMPARE(w->doc().frames(2), 4);
    // The per-frame settings follow the picture: taking a strip of four frames gives the animation
    // four entries.
    QCOMPARE(w->doc().team.frames[2].size(), size_t{4});
  }

  // Typed values go through the rules on Enter; a text that is no number changes nothing.
  void typingValues() {
    auto w = window();
    put(QStringLiteral("a.tga"), strip(5));
    QVERIFY(w->take_file(anim_file(0), path(QStringLiteral("a.tga"))));
    // take_file is called directly rather than from a button, so refresh brings the boxes in line
    // with the new picture before anything is typed.
    w->refresh();
    auto* delay = find<QLineEdit>(*w, QStringLiteral("szybkoscAnimacji"));
    type(delay, QStringLiteral("400"));  // 400 - 3 x 101
    QCOMPARE(int{w->doc().team.anims[0].delay}, 97);
    // The box shows the value as stored after the rule, not as typed, so the user sees what will
    // be saved.
    QCOMPARE(delay->text(), QStringLiteral("97"));
    type(delay, QStringLiteral("0"));
    QCOMPARE(int{w->doc().team.anims[0].delay}, 1);
    type(delay, QStringLiteral("12,9"));
    QCOMPARE(int{w->doc().team.anims[0].delay}, 12);
    type(delay, QStringLiteral("szybko"));
    QCOMPARE(int{w->doc().team.anims[0].delay}, 12);
    // After a text that is no number the box goes back to the stored value, so box and document do
    // not drift apart.
    QCOMPARE(delay->text(), QStringLiteral("12"));
    // The strip has five frames, so 7 wraps to 7 - 5 = 2.
    type(find<QLineEdit>(*w, QStringLiteral("klatkaAkcji")), QStringLiteral("7"));
    QCOMPARE(int{w->doc().team.anims[0].action_frame}, 2);
    type(find<QLineEdit>(*w, QStringLiteral("uderzenieX")), QStringLiteral("-300"));
    QCOMPARE(int{w->doc().team.anims[0].hit_dx}, -128);
    // This box takes degrees, and 90 / 6 is stored as 15. The weapon's box below takes the stored
    // unit itself, so 300 only wraps to 300 - 256 = 44.
    type(find<QLineEdit>(*w, QStringLiteral("bombaKat")), QStringLiteral("90"));
    QCOMPARE(int{w->doc().team.frames[0][0].body_angle}, 15);
    QCOMPARE(int{w->doc().team.frames[0][0].hold_angle}, 0);  // the weapon's angle is its own
    type(find<QLineEdit>(*w, QStringLiteral("broniKat")), QStringLiteral("300"));
    QCOMPARE(int{w->doc().team.frames[0][0].hold_angle}, 44);
    QCOMPARE(int{w->doc().team.frames[0][0].body_angle}, 15);
    type(find<QLineEdit>(*w, QStringLiteral("pchniecieDX")), QStringLiteral("2,5"));
    QCOMPARE(w->doc().team.anims[0].push_dx, 2.5f);

    // Undo walks back through the edits, redo forward.
    w->undo();
    QCOMPARE(w->doc().team.anims[0].push_dx, 0.0f);
    w->redo();
    QCOMPARE(w->doc().team.anims[0].push_dx, 2.5f);

    // The spin box and the track bar of a parameter show the same value.
    auto* spin = find<QSpinBox>(*w, QStringLiteral("ustszyb"));
    auto* bar = find<QSlider>(*w, QStringLiteral("ustszyb_tb"));
    // Checked in both directions: the box moves the bar, then the bar moves the box, and the
    // document ends with the last value.
    spin->setValue(250);
    QCOMPARE(bar->value(), 250);
    bar->setValue(40);
    QCOMPARE(spin->value(), 40);
    QCOMPARE(w->doc().team.params[kSpeed], 40);
    // QSpinBox itself raises 5 to its minimum of 10, so the document gets 10.
    spin->setValue(5);  // below the box's range
    QCOMPARE(w->doc().team.params[kSpeed], 10);
  }

  // Without a picture the boxes that need frames are off (nothing to divide by).
  void noPictureDisablesFrameBoxes() {
    auto w = window();
    // The new team has no picture in animation 4, so its frame count is zero and the action frame
    // has nothing to wrap by.
    w->select_anim(4);
    QVERIFY(!find<QLineEdit>(*w, QStringLiteral("klatkaAkcji"))->isEnabled());
    QVERIFY(!find<QLineEdit>(*w, QStringLiteral("bombaX"))->isEnabled());
    put(QStringLiteral("a.tga"), strip(2));
    QVERIFY(w->take_file(anim_file(4), path(QStringLiteral("a.tga"))));
    w->refresh();
    QVERIFY(find<QLineEdit>(*w, QStringLiteral("klatkaAkcji"))->isEnabled());
  }

  // A point put under the mouse is stored as frame pixel - 15; angles dragged left wrap.
  void previewMouse() {
    auto w = window();
    put(QStringLiteral("a.tga"), strip(3));
    QVERIFY(w->take_file(anim_file(1), path(QStringLiteral("a.tga"))));
    w->select_anim(1);
    w->show();
    qtkit::ZoomView* view = w->anim_strip().view();
    // A fixed zoom replaces the fitted one, so the canvas positions below can be worked out by
    // hand.
    view->set_zoom(4.0);
    QWidget* canvas = view->canvas();
    // The centre of frame pixel (20, 10) at zoom 4.
    const QPoint at(20 * 4 + 2, 10 * 4 + 2);
    // Checks the mapping from canvas to frame pixel first; the clicks below rely on it.
    QCOMPARE(FrameStrip::pixel_at(view->to_picture(at)), QPoint(20, 10));

    // The ticked box decides which point the mouse edits in the preview.
    find<QCheckBox>(*w, QStringLiteral("pokazUderzenie"))->setChecked(true);
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, at);
    // Pixel (20, 10) less 15 on each axis gives (5, -5).
    QCOMPARE(int{w->doc().team.anims[1].hit_dx}, 5);
    QCOMPARE(int{w->doc().team.anims[1].hit_dy}, -5);
    // The left button: a third of the way from the hit point to the mouse (pixel (29, 19)).
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at + QPoint(9 * 4, 9 * 4));
    // From the hit point at pixel (20, 10) to (29, 19) is 9 pixels each way, and a third of that
    // is 3.
    QCOMPARE(w->doc().team.anims[1].push_dx, 3.0f);
    QCOMPARE(w->doc().team.anims[1].push_dy, 3.0f);

    find<QCheckBox>(*w, QStringLiteral("pokazBombe"))->setChecked(true);
    // Ticking one point unticks the other, so a click has a single meaning.
    QVERIFY(!find<QCheckBox>(*w, QStringLiteral("pokazUderzenie"))->isChecked());
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(w->doc().team.frames[1][0].body_x, 5);
    QCOMPARE(w->doc().team.frames[1][0].body_y, -5);
    // Dragging 3 pixels left with the right button turns by -6 steps: from 0 to 54, as
    // one undo step however many moves the drag has.
    const int steps = w->history()->stack()->count();
    QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, at);
    for (int dx : {1, 2, 3}) {
      // Built by hand so that the event carries the right button as held down; that is what makes
      // it a drag and not a plain move.
      QMouseEvent move(QEvent::MouseMove, QPointF(at - QPoint(dx, 0)), canvas->mapToGlobal(QPointF(at - QPoint(dx, 0))),
                       Qt::NoButton, Qt::RightButton, Qt::NoModifier);
      QApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, Qt::RightButton, Qt::NoModifier, at - QPoint(3, 0));
    // Three moves of one pixel add 2 steps each to the left: 0 - 6 = -6, which wraps to 60 - 6 =
    // 54. The release at the last position adds nothing.
    QCOMPARE(int{w->doc().team.frames[1][0].body_angle}, 54);
    QCOMPARE(w->history()->stack()->count(), steps + 1);
    w->undo();
    QCOMPARE(int{w->doc().team.frames[1][0].body_angle}, 0);
    w->redo();

    find<QCheckBox>(*w, QStringLiteral("pokazBron"))->setChecked(true);
    // Moves on to frame 1, so the click below must change that frame's hold point and leave frame
    // 0 at 0.
    find<QPushButton>(*w, QStringLiteral("nastepnaKlatka"))->click();
    // 40 canvas pixels to the left are 10 frame pixels at zoom 4, so the click lands on pixel (10,
    // 10) and stores (-5, -5).
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at - QPoint(40, 0));
    QCOMPARE(w->doc().team.frames[1][1].hold_x, -5);
    QCOMPARE(w->doc().team.frames[1][1].hold_y, -5);
    QCOMPARE(w->doc().team.frames[1][0].hold_x, 0);
  }

  // The previews fit their area at once (a small body part fills the preview), and the
  // zoom buttons take over from there.
  void previewsFitAndZoom() {
    auto w = window();
    put(QStringLiteral("glowa.tga"), strip(2));
    QVERIFY(w->take_file(part_file(0), path(QStringLiteral("glowa.tga"))));
    w->resize(1000, 700);
    w->show();
    w->pages()->setCurrentIndex(3);
    w->select_part(0);
    // Gives the event loop time to lay out the page, since the fitted zoom depends on the
    // preview's final size.
    QTest::qWait(10);
    qtkit::ZoomView* part = w->part_strip().view();
    QCOMPARE(w->part_strip().frame_w(), 30);  // square frames as wide as the picture
    const QSize room = part->maximumViewportSize();
    // The zoomed frame has to fill more than nine tenths of the shorter side less 10. With a side
    // of 400 that means over 351 pixels, a zoom above 11.7. The next check sets the upper bound:
    // the canvas may not outgrow the viewport.
    QVERIFY2(part->zoom() * 30 > 0.9 * (std::min(room.width(), room.height()) - 10),
             qPrintable(QString::number(part->zoom())));
    QVERIFY(part->canvas()->width() <= room.width() && part->canvas()->height() <= room.height());

    qtkit::ZoomView* anim = w->anim_strip().view();
    find<QPushButton>(*w, QStringLiteral("zoom100"))->click();
    QCOMPARE(anim->zoom(), 1.0);
    find<QPushButton>(*w, QStringLiteral("zoomin"))->click();
    QCOMPARE(anim->zoom(), 2.0);
    // More clicks than needed, to show that zooming out stops at the minimum instead of going on
    // towards zero.
    for (int i = 0; i < 10; ++i) find<QPushButton>(*w, QStringLiteral("zoomout"))->click();
    QCOMPARE(anim->zoom(), FrameStrip::kMinZoom);
    find<QPushButton>(*w, QStringLiteral("miesozoom100"))->click();
    QCOMPARE(part->zoom(), 1.0);
    // Choosing a zoom by hand ends the automatic fit, so a later resize does not override the
    // user; the fit button turns it on again.
    QVERIFY(!part->following_fit());
    find<QPushButton>(*w, QStringLiteral("miesozoomcale"))->click();
    QVERIFY(part->following_fit());
    QVERIFY(part->zoom() > 1.0);
  }

  void bubblesKeepOneCopy() {
    auto w = window();
    auto* box = find<QComboBox>(*w, QStringLiteral("dymki3"));
    auto* add = find<QPushButton>(*w, QStringLiteral("dymekDodaj3"));
    // Spaces around the text are trimmed before comparing, so the second entry is a duplicate of
    // the first, and the last two are empty. One bubble remains.
    for (const char* t : {"Hura!", "  Hura!  ", "", "   "}) {
      box->setEditText(QString::fromUtf8(t));
      add->click();
    }
    QCOMPARE(w->doc().team.bubbles[3], std::vector<std::string>{"Hura!"});
    box->setEditText(QString::fromUtf8("Żółw"));
    add->click();
    // The document holds bubbles in CP1250, so the expected text is converted before comparing.
    QCOMPARE(w->doc().team.bubbles[3][1], cp1250::from_utf8("Żółw"));
    // The remove button works on the entry selected in the list; index 0 is "Hura!", so the Polish
    // one must stay.
    box->setCurrentIndex(0);
    find<QPushButton>(*w, QStringLiteral("dymekUsun3"))->click();
    QCOMPARE(w->doc().team.bubbles[3], std::vector<std::string>{cp1250::from_utf8("Żółw")});
  }

  void soundsPlayThroughThePlayer() {
    auto w = window();
    put(QStringLiteral("krzyk.wav"), encode_wav16(std::vector<int16_t>(100, 1000), 22050, 1));
    QVERIFY(w->take_file(sound_file(4), path(QStringLiteral("krzyk.wav"))));
    // Three bytes are too few for a WAV header, so the file is refused and slot 5 stays empty for
    // the check below.
    put(QStringLiteral("nie_wav.wav"), {1, 2, 3});
    QVERIFY(!w->take_file(sound_file(5), path(QStringLiteral("nie_wav.wav"))));
    w->refresh();
    find<QPushButton>(*w, QStringLiteral("graj4"))->click();
    find<QPushButton>(*w, QStringLiteral("graj5"))->click();  // empty slot: nothing
    // Before the team is saved, the sound plays from the file the user picked, not from a copy.
    QCOMPARE(played_, std::vector<std::string>{local(QStringLiteral("krzyk.wav"))});
    find<QPushButton>(*w, QStringLiteral("zatrzymajDzwieki"))->click();
    QCOMPARE(stops_, 1);
  }

  // A new team saved with one picture and one sound: empty slots store -1 and load back empty;
  // the progress window logs every section and copied file and closes only at the end.
  void saveAndLoadANewTeam() {
    auto w = window();
    put(QStringLiteral("src/stoi.tga"), strip(2));
    put(QStringLiteral("src/skok.wav"), encode_wav16(std::vector<int16_t>(50, 5), 22050, 1));
    QVERIFY(w->take_file(anim_file(0), path(QStringLiteral("src/stoi.tga"))));
    QVERIFY(w->take_file(sound_file(11), path(QStringLiteral("src/skok.wav"))));
    type(find<QLineEdit>(*w, QStringLiteral("nnazwa")), QString::fromUtf8("Żaby"));
    QVERIFY(w->dirty());
    QVERIFY(w->save_team(true));
    // The question hook answers Yes and keeps the text, so the wording and the team name in it can
    // be checked.
    QCOMPARE(questions_.back(), QString::fromUtf8("Czy chcesz zapisać drużynę pod nazwą Żaby?"));
    QVERIFY(!w->dirty());
    QVERIFY(w->progress()->finished());
    QVERIFY(w->progress()->ok_button()->isEnabled());
    QCOMPARE(w->progress()->windowTitle(), QStringLiteral("Zapisywanie pliku"));
    const QString log = w->progress()->log_text();
    QVERIFY(log.contains(QStringLiteral("** Rozmiary plikow: pozycja pliku:")));
    QVERIFY(log.contains(QString::fromUtf8("** Dźwięki: pozycja pliku:")));
    // The logged size has to equal the picture's length in bytes, so the strip is built again to
    // get it.
    QVERIFY(log.contains(QStringLiteral("stoi.tga: rozmiar=") + QString::number(strip(2).size()) + QStringLiteral(", zgrano=")));
    QVERIFY(w->team_names().contains(QString::fromUtf8("Żaby")));

    std::vector<uint8_t> saved;
    // The saved file is read back with the file reader instead of the window, so a mistake made
    // alike in saving and loading through the window would still show.
    QVERIFY(read_file(qtkit::local_path(path(QString::fromUtf8("Teams/Żaby.k6p"))), saved));
    TeamFile tf;
    QVERIFY(read_team_file(saved, tf, TeamReadOptions{}));
    QCOMPARE(tf.sizes[0], static_cast<int64_t>(strip(2).size()));
    QCOMPARE(tf.sizes[1], int64_t{-1});
    // Pictures and sounds share one table of sizes; sound_file gives a sound's place in it.
    QCOMPARE(tf.sizes[static_cast<size_t>(sound_file(0))], int64_t{-1});
    QCOMPARE(tf.frames[0].size(), size_t{2});

    // A second window on the same folder has none of the first one's state, so what it shows comes
    // from the disk.
    auto other = window();
    QVERIFY(other->load_team(QString::fromUtf8("Żaby"), true));
    QCOMPARE(other->progress()->windowTitle(), QStringLiteral("Wczytywanie pliku"));
    // On loading, the picture is named after its slot: the file picked as stoi.tga comes back as
    // anim0.tga.
    QVERIFY(other->progress()->log_text().contains(QStringLiteral("anim0.tga: rozmiar=")));
    QVERIFY(other->doc().paths[1].empty());
    QVERIFY(!other->doc().paths[0].empty());
    QCOMPARE(other->doc().frames(0), 2);
    QCOMPARE(find<QLineEdit>(*other, QStringLiteral("nnazwa"))->text(), QString::fromUtf8("Żaby"));
  }

  // A damaged file stops loading with its reason in Polish, logged first; the team being
  // edited stays as it was, unsaved changes and all, and the progress window can be closed.
  void damagedFilesKeepTheTeam() {
    // A valid empty team gives the bytes to cut, so each damaged case differs from a good file
    // only by where it ends.
    const std::vector<uint8_t> good = write_team_file(TeamFile{});
    // The empty name and author, the date, the 41 sizes, the parameters and the blood colour.
    const size_t anims_at = 9 + 4 + 4 + 8 + 41 * 8 + 10 * 4 + 4;
    // 19 animations of 13 bytes each take 247 bytes, so the body parts start at 644. The cut at
    // 397 + 100 = 497 therefore ends inside the animations, and the one at 694 inside the parts.
    const size_t parts_at = anims_at + 19 * 13;
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
    struct Case {
      const char* what;
      std::vector<uint8_t> bytes;
      const char* message;
    };
    // A cut at 11 ends two bytes into the 4 that hold the empty name, which start at offset 9. The
    // message has to name the section where reading stopped.
    const Case cases[] = {
        {"wrong magic", {'K', '6', 'T', 'e', 'a', 'm', '0', '0', '0', 1, 2, 3}, "Zły nagłówek pliku!"},
        {"cut in the name", cut(11), "Plik drużyny jest ucięty lub uszkodzony (nagłówek)."},
        {"cut in the animation settings", cut(anims_at + 100),
         "Plik drużyny jest ucięty lub uszkodzony (ustawienia animacji)."},
        {"cut in the body part settings", cut(parts_at + 50),
         "Plik drużyny jest ucięty lub uszkodzony (ustawienia mięska)."},
    };
    for (const Case& c : cases) {
      put(QStringLiteral("Teams/Zepsuci.k6p"), c.bytes);
      auto w = window();
      type(find<QLineEdit>(*w, QStringLiteral("nnazwa")), QStringLiteral("Moja"));
      find<QSpinBox>(*w, QStringLiteral("ustwaga"))->setValue(321);
      // A snapshot of the whole document as bytes, so a change in a field that no box shows would
      // be noticed too.
      const std::vector<uint8_t> before = w->doc().state();
      const QString title = w->windowTitle();
      // Set before loading, because the name and weight edits above leave the team dirty and
      // loading asks about them.
      answer_ = QMessageBox::Discard;  // the unsaved changes are not saved first
      QVERIFY2(!w->load_team(QStringLiteral("Zepsuci"), false), c.what);
      QCOMPARE(messages_.back().text, QString::fromUtf8(c.message));
      QVERIFY2(w->progress()->log_text().contains(QString::fromUtf8(c.message)), c.what);
      QVERIFY(w->progress()->ok_button()->isEnabled());
      QVERIFY2(w->doc().state() == before, c.what);
      QCOMPARE(find<QLineEdit>(*w, QStringLiteral("nnazwa"))->text(), QStringLiteral("Moja"));
      QCOMPARE(find<QSpinBox>(*w, QStringLiteral("ustwaga"))->value(), 321);
      QVERIFY(w->dirty());
      QCOMPARE(w->windowTitle(), title);
      // The name and the weight were separate edits, so one undo takes back just the weight, from
      // 321 to its default of 100.
      w->undo();  // the history goes on
      QCOMPARE(w->doc().team.params[kWeight], 100);
    }
  }

  // Redo answers Ctrl+Y and Ctrl+Shift+Z.
  void redoKeys() {
    auto w = window();
    find<QSpinBox>(*w, QStringLiteral("ustszyb"))->setValue(250);
    // The document's bytes are what the key check compares. Afterwards the edit must be in force
    // again, hence the 250 below.
    check_redo_keys(*w, [&] { return bytes_of(w->doc().state()); });
    QCOMPARE(w->doc().team.params[kSpeed], 250);
  }

  // A number typed into a box until the focus leaves it is one undo step, and so is one
  // drag of a bar; undoing back to the saved team takes the "*" away.
  void oneStepPerTypedNumber() {
    auto w = window();
    // Focus moves only reach the boxes in an active window, and they mark where one undo step ends
    // and the next begins.
    QVERIFY(show_active(*w));
    w->pages()->setCurrentIndex(1);
    QVERIFY(!w->isWindowModified());
    auto* spin = find<QSpinBox>(*w, QStringLiteral("ustszyb"));
    spin->setFocus();
    // Selecting the old number lets the keys replace it; otherwise the digits would be added to
    // it.
    spin->selectAll();
    // The box reports values while typing: 15 is already within range before 155 is complete.
    // These changes have to merge into one step.
    QTest::keyClicks(spin, QStringLiteral("155"));
    QCOMPARE(w->doc().team.params[kSpeed], 155);
    QCOMPARE(w->history()->stack()->count(), 1);
    QVERIFY(w->isWindowModified());
    QVERIFY(w->windowTitle().contains(QStringLiteral("[*]")));
    // The focus leaves and comes back: the next number is a step of its own.
    find<QSpinBox>(*w, QStringLiteral("ustwaga"))->setFocus();
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("77"));
    QCOMPARE(w->history()->stack()->count(), 2);
    // One drag of the bar: many values, one step.
    auto* bar = find<QSlider>(*w, QStringLiteral("ustwaga_tb"));
    // Pressing and releasing the slider mark the start and end of the drag; the three positions
    // between them must share one undo step.
    bar->setSliderDown(true);
    for (int v : {120, 140, 160}) bar->setSliderPosition(v);
    bar->setSliderDown(false);
    QCOMPARE(w->doc().team.params[kWeight], 160);
    QCOMPARE(w->history()->stack()->count(), 3);
    // The steps come off in reverse order: the weight from 160 to 100, the speed from 77 to 155,
    // then from 155 to 100. With the stack back at its start the team counts as unchanged.
    w->undo();
    QCOMPARE(w->doc().team.params[kWeight], 100);
    w->undo();
    QCOMPARE(w->doc().team.params[kSpeed], 155);
    QCOMPARE(spin->value(), 155);
    w->undo();
    QCOMPARE(w->doc().team.params[kSpeed], 100);
    QVERIFY(!w->dirty());
    QVERIFY(!w->isWindowModified());
  }

  // Every generated team loads and saves back to the same bytes.
  void generatedTeamsRoundTrip() {
    const QString content = QString::fromLocal8Bit(qgetenv("TEAMEDIT_CONTENT"));
    // The generated teams are not part of the test itself, so without the variable the test is
    // skipped rather than failed.
    if (content.isEmpty()) QSKIP("TEAMEDIT_CONTENT not set");
    const QStringList teams = QDir(content + QStringLiteral("/Teams")).entryList({QStringLiteral("*.k6p")}, QDir::Files);
    QCOMPARE(teams.size(), 10);
    for (const QString& t : teams)
      QVERIFY(QFile::copy(content + QStringLiteral("/Teams/") + t, path(QStringLiteral("Teams/")) + t));
    auto w = window();
    for (const QString& t : teams) {
      // Drops the four characters of ".k6p", as load_team takes the bare team name.
      const QString name = t.left(t.size() - 4);
      std::vector<uint8_t> before;
      QVERIFY(read_file(local(QStringLiteral("Teams/") + t), before));
      QVERIFY2(w->load_team(name, false), qPrintable(name));
      // The original is removed before saving, so the bytes read afterwards can only come from
      // save_team.
      QVERIFY(fs::remove(local(QStringLiteral("Teams/") + t)));
      QVERIFY2(w->save_team(false), qPrintable(name));
      std::vector<uint8_t> after;
      QVERIFY(read_file(local(QStringLiteral("Teams/") + t), after));
      QVERIFY2(after == before, qPrintable(name));
    }
    // A box shown along the way would mean a complaint about a good team, even if the bytes
    // matched.
    QVERIFY(messages_.empty());
  }

  // Pictures of every tab with a generated team loaded, for looking at (EDITOR_SHOTS).
  void screenshots() {
    const QString shots = qEnvironmentVariable("EDITOR_SHOTS");
    const QString content = QString::fromLocal8Bit(qgetenv("TEAMEDIT_CONTENT"));
    if (shots.isEmpty() || content.isEmpty()) QSKIP("EDITOR_SHOTS or TEAMEDIT_CONTENT is not set");
    QVERIFY(QFile::copy(content + QStringLiteral("/Teams/Czerwoni.k6p"), path(QStringLiteral("Teams/Czerwoni.k6p"))));
    auto w = window();
    w->resize(1000, 700);
    w->show();
    // Waits until the window is really on screen, so the pictures show a finished layout.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->load_team(QStringLiteral("Czerwoni"), false));
    w->select_anim(3);
    find<QCheckBox>(*w, QStringLiteral("pokazUderzenie"))->setChecked(true);
    QVERIFY(!qtkit::grab_tabs(w.get(), w->pages(), shots, QStringLiteral("teamedit")).isEmpty());
    w->pages()->setCurrentIndex(3);
    find<QRadioButton>(*w, QStringLiteral("widokCalosc"))->setChecked(true);
    // Lets the switch to the other view be painted before the window is grabbed.
    QApplication::processEvents();
    QVERIFY(w->grab().save(QDir(shots).filePath(QStringLiteral("teamedit-calosc.png"))));
  }

  // Closing removes the unpacked files of the listed teams, nothing else.
  void closingCleansUp() {
    put(QStringLiteral("src/stoi.tga"), strip(1));
    {
      // This window goes out of scope without close(), which leaves the unpacked anim0.tga behind
      // for the next window to find.
      auto w = window();
      QVERIFY(w->take_file(anim_file(0), path(QStringLiteral("src/stoi.tga"))));
      type(find<QLineEdit>(*w, QStringLiteral("nnazwa")), QStringLiteral("Sprzataczki"));
      QVERIFY(w->save_team(false));
      QVERIFY(w->load_team(QStringLiteral("Sprzataczki"), false));
    }
    QVERIFY(QFile::exists(path(QStringLiteral("Teams/Sprzataczki/anim0.tga"))));
    // A file of the user's own inside a listed team's folder: only the unpacked files may go, not
    // the folder's whole content.
    put(QStringLiteral("Teams/Sprzataczki/moje.txt"), {1});
    put(QStringLiteral("Teams/Obcy/anim1.tga"), {1});  // no team file of that name
    auto w = window();
    w->show();
    // This window loaded no team, so the cleaning has to go by the team files in the folder, not
    // by what was opened in this session.
    QVERIFY(w->close());
    QVERIFY(!QFile::exists(path(QStringLiteral("Teams/Sprzataczki/anim0.tga"))));
    QVERIFY(QFile::exists(path(QStringLiteral("Teams/Sprzataczki/moje.txt"))));
    QVERIFY(QFile::exists(path(QStringLiteral("Teams/Obcy/anim1.tga"))));
    QVERIFY(QFile::exists(path(QStringLiteral("src/stoi.tga"))));
  }

  void unsavedChangesQuestion() {
    auto w = window();
    w->show();
    type(find<QLineEdit>(*w, QStringLiteral("nautor")), QStringLiteral("Ja"));
    answer_ = QMessageBox::Cancel;
    // Cancel makes close() return false and keeps the window and its edits, so the same window can
    // be closed again below.
    QVERIFY(!w->close());
    answer_ = QMessageBox::Discard;
    QVERIFY(w->close());
    // The unsaved team still has its default name; no file of that name shows that Discard did not
    // save it.
    QVERIFY(!QFile::exists(path(QString::fromUtf8("Teams/Nowa drużyna.k6p"))));
    // One question for each attempt to close.
    QCOMPARE(questions_.size(), size_t{2});
  }

  // "Zagraj" saves, makes slot 0 of the game settings play the team and starts the game.
  void playPutsTheTeamInSlotZero() {
    put(QStringLiteral("Teams/Alfa.k6p"), write_team_file(TeamFile{}));
    put(QStringLiteral("Teams/Mamuty.k6p"), write_team_file(TeamFile{}));
    put(QStringLiteral("Teams/Beta.k6p"), {1, 2, 3});  // unreadable: the game drops it
    GameSettings s;
    s.player_name = "Gracz";
    // All ten slots start at 1, so the check of slot 1 below shows the other slots are left alone.
    s.teams.files = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    put(QStringLiteral("K6normkonfig.kfg"), write_game_settings(s));
    auto w = window();
    QString program;
    QStringList args;
    // Takes the place of starting the game: it keeps the program and arguments for the checks and
    // reports success.
    qtkit::set_launch_hook([&](const QString& p, const QStringList& a) {
      program = p;
      args = a;
      return true;
    });
    type(find<QLineEdit>(*w, QStringLiteral("nnazwa")), QStringLiteral("Kozy"));
    QVERIFY(w->play());
    QVERIFY(QFile::exists(path(QStringLiteral("Teams/Kozy.k6p"))));
    GameSettings back;
    QVERIFY(load_game_settings(local(QStringLiteral("K6normkonfig.kfg")), back).ok());
    // A slot holds a place in the sorted list of readable teams, counted from 0: Alfa 0, Kozy 1,
    // Mamuty 2. If the unreadable Beta counted, Kozy would be 2 and the game would play another
    // team.
    QCOMPARE(back.teams.files[0], 1);  // Alfa, Kozy, Mamuty
    QCOMPARE(back.teams.files[1], 1);
    QCOMPARE(back.player_name, std::string("Gracz"));
    // The hook refers to the local variables program and args, so it is removed before they go out
    // of scope.
    qtkit::set_launch_hook({});
    QVERIFY(program.endsWith(QStringLiteral("/arena")));
    QCOMPARE(args, (QStringList{QStringLiteral("--game-dir"), dir_->path(), QStringLiteral("--new-game"),
                                QStringLiteral("--team-size"), QStringLiteral("5")}));
  }
};

// Provides main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTeamedit)
#include "test_teamedit.moc"
