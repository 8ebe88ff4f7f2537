// The mission editor driven like a user would: controls found by name, clicks on the
// terrain preview, typing into the grids; dialogs answered by hooks.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

#include "../editor_test_kit.h"
#include "common/binstream.h"
#include "common/image_io.h"
#include "common/mission_file.h"
#include "common/terrain_file.h"
#include "grid_rules.h"
#include "mission_window.h"
#include "qtkit/dialogs.h"
#include "qtkit/grab.h"
#include "qtkit/history.h"
#include "qtkit/launch.h"
#include "qtkit/messages.h"
#include "qtkit/util.h"
#include "qtkit/zoom_view.h"

namespace {

// A full terrain of w x h: sky above a line of hills, ground (mask 5) below it, painted
// with a texture when one is given; `pool` character records; entrances at the points.
std::vector<uint8_t> terrain_bytes(int w, int h, int pool, const std::vector<QPoint>& entrances = {},
                                   const Picture* texture = nullptr) {
  terrain_file::Full f;
  f.head.width = w;
  f.head.height = h;
  f.head.picture.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  f.head.mask.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int x = 0; x < w; ++x) {
    const int ground = h / 2 + static_cast<int>(h / 6.0 * std::sin(x / 40.0));
    for (int y = ground; y < h; ++y) {
      uint32_t c = 0xFF806040;
      if (texture && texture->width > 0) c = texture->at(x % texture->width, y % texture->height) | 0xFF000000u;
      f.head.picture[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = c;
      f.head.mask[static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(y)] = 5;
    }
  }
  f.entrance_count = static_cast<int32_t>(entrances.size());
  for (size_t i = 0; i < entrances.size(); ++i) {
    f.entrances[i + 1].x = entrances[i].x();
    f.entrances[i + 1].y = entrances[i].y();
  }
  f.characters.resize(static_cast<size_t>(pool));
  f.characters[0].alive = 1;  // a character of the terrain's own, never taken into a mission
  f.characters[0].x = 5;
  f.animals.resize(3);
  f.mines.resize(3);
  f.items.resize(3);
  f.lights.resize(3);
  return terrain_file::write_full(f);
}

}  // namespace

class TestMisedit : public EditorTestKit {
  Q_OBJECT

 private:
  static void edit_cell(QTableWidget* t, int row, int col, const QString& text) { t->item(row, col)->setText(text); }
  static QString cell(QTableWidget* t, int row, int col) { return t->item(row, col)->text(); }
  static void left(MissionWindow& w, double x, double y) { w.preview_pressed(QPointF(x, y), Qt::LeftButton); }
  static void right(MissionWindow& w, double x, double y) { w.preview_pressed(QPointF(x, y), Qt::RightButton); }
  static void click_tool(MissionWindow& w, const char* name) { find<QToolButton>(w, QLatin1String(name))->click(); }

 private slots:
  void initTestCase() { install_hooks(); }

  void init() {
    start_afresh();
    put(QStringLiteral("Terrains/Dolina.k6ter"), bytes_of(terrain_bytes(400, 300, 6, {{50, 100}, {350, 90}})));
    put(QStringLiteral("Terrains/Ciasny.k6ter"), bytes_of(terrain_bytes(200, 100, 2)));
    put(QStringLiteral("Terrains/Zepsuty.k6ter"), QByteArray(100, '\1'));
    put(QStringLiteral("Music/bitwa.xm"), QByteArray("x"));
    put(QStringLiteral("Music/cisza.OGG"), QByteArray("x"));
    put(QStringLiteral("Music/notatki.txt"), QByteArray("x"));
  }

  void startsWithTheDefaults() {
    MissionWindow w(game());
    QCOMPARE(messages_.size(), size_t{0});
    QStringList tabs;
    for (int i = 0; i < w.pages()->count(); ++i) tabs << w.pages()->tabText(i);
    QCOMPARE(tabs, QStringList({QString::fromUtf8("Ogólne"), QStringLiteral("Warunki misji"),
                                QString::fromUtf8("Podgląd terenu"), QString::fromUtf8("Drużyny"),
                                QStringLiteral("Kolesie"), QStringLiteral("O programie")}));
    QCOMPARE(find<QLineEdit>(w, "nnazwa")->text(), QStringLiteral("Nowa misja"));
    QCOMPARE(find<QLineEdit>(w, "nautor")->text(), QStringLiteral("Autor"));
    QVERIFY(std::fabs(find<QDateTimeEdit>(w, "ndatastworzenia")->dateTime().secsTo(QDateTime::currentDateTime())) < 60);
    QVERIFY(find<QCheckBox>(w, "nwlaczonykursor")->isChecked());
    QVERIFY(!find<QCheckBox>(w, "nprzenoszenie")->isChecked());
    QComboBox* music = find<QComboBox>(w, "nmuzyka");
    QStringList tunes;
    for (int i = 0; i < music->count(); ++i) tunes << music->itemText(i);
    QCOMPARE(tunes, QStringList({QStringLiteral("[ LOSOWA ]"), QStringLiteral("bitwa.xm"), QStringLiteral("cisza.OGG")}));
    QTableWidget* ammo = find<QTableWidget>(w, "namunicja");
    QCOMPARE(ammo->rowCount(), 59);
    QCOMPARE(cell(ammo, 0, 0), QStringLiteral("00. wentylator"));
    QCOMPARE(cell(ammo, 2, 0), QString::fromUtf8("02. granat ręczny"));
    QCOMPARE(cell(ammo, 20, 0), QStringLiteral("20. <<brak-niewazne>>"));
    QCOMPARE(cell(ammo, 58, 1), QStringLiteral("-1"));
    QTableWidget* teams = find<QTableWidget>(w, "ndruzyny");
    QCOMPARE(teams->verticalHeaderItem(9)->text(), QString::fromUtf8("Drużyna 10"));
    QCOMPARE(cell(teams, 3, 0), QStringLiteral("Ludzie"));
    // Colours as the colour dialog shows them; the file keeps its own order.
    QCOMPARE(cell(teams, 0, 8), QStringLiteral("#FF0000"));
    QCOMPARE(cell(teams, 5, 8), QStringLiteral("#109050"));
    QCOMPARE(find<QTableWidget>(w, "nkolesie")->rowCount(), 0);
    QCOMPARE(items(find<QListWidget>(w, "ListaTerenow")),
             QStringList({QStringLiteral("Ciasny"), QStringLiteral("Dolina"), QStringLiteral("Zepsuty")}));
    // Without a terrain: no tools, no saving.
    QVERIFY(!find<QToolButton>(w, "flaga0")->isEnabled());
    QVERIFY(!w.preview()->isEnabled());
    QVERIFY(!find<QPushButton>(w, "Zapisz")->isEnabled());
    QVERIFY(!w.save());
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(w.windowTitle(), QStringLiteral("Arena - Edytor misji - Nowa misja[*]"));
    QCOMPARE(w.info_text(), QString::fromUtf8("Ilość flag: 0\nIlość regionów: 0\nIlość kolesi: 0\nIlość wejść: 0"));
  }

  void gridRulesCorrectTheCells() {
    struct Case {
      const char* text;
      int column;
      int32_t previous;
      int32_t expected;
    };
    using namespace grid_rules;
    // A 400 x 300 terrain. Numbers out of range go to the nearest end of the range; text
    // that is no number to its start.
    const Case characters[] = {
        {"7", kTeam, 0, 7},        {"10", kTeam, 0, 9},       {"-1", kTeam, 3, 0},     {"abc", kTeam, 3, 0},
        {"400", kX, 0, 400},       {"401", kX, 9, 400},       {"300", kY, 0, 300},     {"-5", kY, 9, 0},
        {"0", kStrength2, 50, 1},  {"999", kStrength2, 0, 999}, {"1000", kStrength2, 0, 999},
        {"1500", kStrength2, 7, 999}, {"99999999999999999999", kStrength2, 7, 999}, {"-99999999999999999999", kX, 7, 0},
        {"0", kDirection, -1, 1},  {"-1", kDirection, 1, -1}, {"2", kDirection, -1, 1},
        {"16", kState, 0, 16},     {"17", kState, 3, 16},     {"2", kHeld, 0, 2},      {"3", kHeld, 1, 2},
        {"99", kHeldCount, 0, 99}, {"100", kHeldCount, 5, 99}, {"1", kBurning, 0, 1},  {"2", kBurning, 1, 1},
        {"0", kPresent, 1, 1},     {" 12 ", kX, 0, 12},       {"1.5", kX, 4, 0},
    };
    for (const Case& c : characters)
      QVERIFY2(character_cell(c.column, QLatin1String(c.text), 400, 300, c.previous) == c.expected,
               qPrintable(QStringLiteral("column %1 '%2'").arg(c.column).arg(QLatin1String(c.text))));
    // Without a terrain positions are not limited; text that is no number keeps the value.
    QCOMPARE(character_cell(kX, QStringLiteral("5000"), -1, -1, 3), 5000);
    QCOMPARE(character_cell(kY, QStringLiteral("-20"), -1, -1, 3), -20);
    QCOMPARE(character_cell(kY, QStringLiteral("x"), -1, -1, 3), 3);

    struct TeamCase {
      const char* text;
      int column;
      int64_t expected;
    };
    // The pool's maximum is 5 and the row has 4 on screen.
    const TeamCase teams[] = {
        {"99999", kMembers, 99999}, {"100000", kMembers, 99999}, {"5", kOnScreen, 5}, {"6", kOnScreen, 5},
        {"1", kDefend, 1},          {"2", kDefend, 1},           {"4", kNeeded, 4},   {"5", kNeeded, 4},
        {"9", kStrength, 10},       {"1500", kStrength, 999},    {"0", kWeapon, 1},   {"4", kWeapon, 3},
        {"30", kAmmo, 30},          {"31", kAmmo, 30},           {"", kMembers, 0},   {"x", kStrength, 10},
    };
    for (const TeamCase& c : teams)
      QVERIFY2(into(QLatin1String(c.text), team_range(c.column, 5, 4)) == c.expected,
               qPrintable(QStringLiteral("column %1 '%2'").arg(c.column).arg(QLatin1String(c.text))));

    const std::pair<const char*, int32_t> ammo_cases[] = {{"-1", -1}, {"0", 0},      {"9999", 9999}, {"10000", 9999},
                                                          {"-2", -1}, {"dużo", -1},  {"", -1},       {"12", 12}};
    for (const auto& [text, expected] : ammo_cases) QCOMPARE(ammo(QString::fromUtf8(text)), expected);

    // The default weapon steps over the unnamed slot 20 in the direction it moves.
    QCOMPARE(next_default_weapon(19, 20), 21);
    QCOMPARE(next_default_weapon(21, 20), 19);
    QCOMPARE(next_default_weapon(0, 20), 21);
    QCOMPARE(next_default_weapon(58, 20), 19);
    QCOMPARE(next_default_weapon(3, 70), 58);
    QCOMPARE(next_default_weapon(3, -2), 0);
  }

  void gridsCorrectWhatIsTyped() {
    MissionWindow w(game());
    QVERIFY(w.choose_terrain(QStringLiteral("Dolina")));  // a pool of 6: at most 5 on screen
    QTableWidget* ammo = find<QTableWidget>(w, "namunicja");
    edit_cell(ammo, 4, 1, QStringLiteral("12"));
    edit_cell(ammo, 5, 1, QStringLiteral("sporo"));
    edit_cell(ammo, 6, 1, QStringLiteral("10000"));
    QCOMPARE(cell(ammo, 4, 1), QStringLiteral("12"));
    QCOMPARE(cell(ammo, 5, 1), QStringLiteral("-1"));
    QCOMPARE(cell(ammo, 6, 1), QStringLiteral("9999"));
    find<QSpinBox>(w, "ustawwszystkie_ile")->setValue(3);
    find<QPushButton>(w, "ustawwszystkie")->click();
    QCOMPARE(cell(ammo, 0, 1), QStringLiteral("3"));
    QCOMPARE(cell(ammo, 58, 1), QStringLiteral("3"));
    QCOMPARE(w.mission().ammo[30], 3);

    QTableWidget* teams = find<QTableWidget>(w, "ndruzyny");
    edit_cell(teams, 2, grid_rules::kOnScreen, QStringLiteral("5"));
    edit_cell(teams, 2, grid_rules::kNeeded, QStringLiteral("4"));
    edit_cell(teams, 2, grid_rules::kOnScreen, QStringLiteral("9"));  // past the pool: its end
    QCOMPARE(cell(teams, 2, grid_rules::kOnScreen), QStringLiteral("5"));
    QCOMPARE(cell(teams, 2, grid_rules::kNeeded), QStringLiteral("4"));
    edit_cell(teams, 2, grid_rules::kOnScreen, QStringLiteral("3"));
    QCOMPARE(cell(teams, 2, grid_rules::kNeeded), QStringLiteral("3"));  // no more than on screen
    edit_cell(teams, 2, grid_rules::kStrength, QStringLiteral("5"));
    QCOMPARE(cell(teams, 2, grid_rules::kStrength), QStringLiteral("10"));
    // The game never opens the team column's name: any text stays, blanks around it aside.
    edit_cell(teams, 2, grid_rules::kTeamFile, QStringLiteral(" ../inny "));
    QCOMPARE(cell(teams, 2, grid_rules::kTeamFile), QStringLiteral("../inny"));
    edit_cell(teams, 2, grid_rules::kTeamFile, QStringLiteral("Kowboje"));
    QCOMPARE(w.mission().teams[2].team_file, "Kowboje");

    QSpinBox* weapon = find<QSpinBox>(w, "nbrondomyslna");
    weapon->setValue(19);
    weapon->stepUp();
    QCOMPARE(weapon->value(), 21);
    weapon->stepDown();
    QCOMPARE(weapon->value(), 19);
    QCOMPARE(w.mission().default_weapon, 19);

    // Character cells go back into the records.
    click_tool(w, "dodajpostac");
    left(w, 100, 100);
    QTableWidget* chars = find<QTableWidget>(w, "nkolesie");
    QCOMPARE(chars->rowCount(), 1);
    edit_cell(chars, 0, grid_rules::kX, QStringLiteral("500"));  // past the 400-pixel terrain
    edit_cell(chars, 0, grid_rules::kDirection, QStringLiteral("0"));
    edit_cell(chars, 0, grid_rules::kState, QStringLiteral("7"));
    QCOMPARE(w.characters()[0].x, 400);
    QCOMPARE(cell(chars, 0, grid_rules::kX), QStringLiteral("400"));
    QCOMPARE(w.characters()[0].direction, 1);
    QCOMPARE(w.characters()[0].state, 7);
  }

  void conditionsHaveThreeStates() {
    MissionWindow w(game());
    QCheckBox* deaths = find<QCheckBox>(w, "nwyp_zginie");
    QSpinBox* count = find<QSpinBox>(w, "nwyp_zginieile");
    QSpinBox* team = find<QSpinBox>(w, "nwyp_zginiegrup");
    QVERIFY(!count->isEnabled());
    deaths->setCheckState(Qt::PartiallyChecked);
    QVERIFY(count->isEnabled() && team->isEnabled());
    count->setValue(4);
    team->setValue(3);
    QCOMPARE(w.mission().win.deaths.tri(), MissionTri::kGreyed);
    QCOMPARE(w.mission().win.deaths.team, 2);
    QCOMPARE(w.mission().win.deaths.count, 4);
    deaths->setCheckState(Qt::Checked);
    QCOMPARE(w.mission().win.deaths.tri(), MissionTri::kChecked);
    deaths->setCheckState(Qt::Unchecked);
    QVERIFY(!count->isEnabled());
    // A time condition switches the time limit on.
    QCheckBox* limit = find<QCheckBox>(w, "njestczas");
    QVERIFY(!limit->isChecked());
    QVERIFY(!find<QTimeEdit>(w, "nileczasu")->isEnabled());
    find<QCheckBox>(w, "nprzeg_czas")->setCheckState(Qt::PartiallyChecked);
    QVERIFY(limit->isChecked());
    QVERIFY(find<QTimeEdit>(w, "nileczasu")->isEnabled());
    QVERIFY(!find<QSpinBox>(w, "nsterowanapostac")->isEnabled());
    find<QCheckBox>(w, "nsterowanie")->setChecked(true);
    QVERIFY(find<QSpinBox>(w, "nsterowanapostac")->isEnabled());
    // The time limit keeps its seconds.
    find<QTimeEdit>(w, "nileczasu")->setTime(QTime(0, 0, 11));
    QCOMPARE(mission_time_seconds(w.mission().time_limit), 11);
  }

  void flagsRegionsAndCharactersArePlaced() {
    MissionWindow w(game());
    QVERIFY(w.choose_terrain(QStringLiteral("Dolina")));
    QVERIFY(find<QToolButton>(w, "flaga0")->isEnabled());
    QVERIFY(find<QPushButton>(w, "Zapisz")->isEnabled());
    QCOMPARE(w.terrain().entrances.size(), size_t{2});
    // Flags of each kind; a right click leaves the tool with its button up.
    const char* flag_tools[4] = {"flaga0", "flaga1", "flaga2", "flaga3"};
    for (int k = 0; k < 4; ++k) {
      click_tool(w, flag_tools[k]);
      QCOMPARE(w.tool(), 1 + k);
      left(w, 20 + 40 * k, 60.7);
    }
    right(w, 0, 0);
    QCOMPARE(w.tool(), 0);
    QVERIFY(!find<QToolButton>(w, "flaga3")->isChecked());
    QCOMPARE(w.flags().size(), size_t{4});
    QCOMPARE(w.flags()[2].x, 100);
    QCOMPARE(w.flags()[2].y, 60);
    QCOMPARE(w.flags()[3].kind, 3);
    // A region drawn from bottom right to top left is stored with ordered corners.
    click_tool(w, "regionzly");
    left(w, 300, 250);
    QCOMPARE(w.tool(), 8);
    w.preview_moved(QPointF(280, 240));
    QCOMPARE(w.regions().back().x2, 280);  // the frame follows the cursor
    left(w, 210, 200);
    QCOMPARE(w.tool(), 7);  // ready for the next region
    QCOMPARE(w.regions().size(), size_t{1});
    const MissionRegion& g = w.regions()[0];
    QCOMPARE(QRect(g.x1, g.y1, g.x2 - g.x1, g.y2 - g.y1), QRect(210, 200, 90, 50));
    QCOMPARE(g.kind, 1);
    // A second region left pending is dropped by the right click.
    left(w, 10, 10);
    QCOMPARE(w.regions().size(), size_t{2});
    right(w, 10, 10);
    QCOMPARE(w.regions().size(), size_t{1});
    QCOMPARE(w.tool(), 0);
    // Characters of the chosen team, strength 100, facing right.
    click_tool(w, "dodajpostac");
    find<QSpinBox>(w, "dodajpostaczgrupy")->setValue(4);
    left(w, 150, 120);
    QCOMPARE(w.characters().size(), size_t{1});
    QCOMPARE(w.characters()[0].team, 3);
    QCOMPARE(w.characters()[0].strength, 100);
    QCOMPARE(w.characters()[0].direction, 1);
    QCOMPARE(w.characters()[0].state, 0);
    QCOMPARE(find<QTableWidget>(w, "nkolesie")->rowCount(), 1);
    QCOMPARE(w.info_text(), QString::fromUtf8("Ilość flag: 4\nIlość regionów: 1\nIlość kolesi: 1\nIlość wejść: 2"));
    // The pool of this terrain holds six: the seventh is refused with a message.
    for (int i = 0; i < 6; ++i) left(w, 10 + i, 10);
    QCOMPARE(w.characters().size(), size_t{6});
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(messages_[0].text.contains(QStringLiteral("6")));
    QCOMPARE(find<QTableWidget>(w, "nkolesie")->rowCount(), 6);
  }

  void objectsAreDraggedAndDeleted() {
    MissionWindow w(game());
    QVERIFY(w.choose_terrain(QStringLiteral("Dolina")));
    click_tool(w, "flaga2");
    left(w, 100, 100);
    click_tool(w, "dodajpostac");
    left(w, 100, 112);  // within reach of the flag as well
    click_tool(w, "regiondobry");
    left(w, 200, 200);
    left(w, 260, 240);
    right(w, 0, 0);
    // The flag is found first (from 30 above its foot down to it), then characters, then regions.
    left(w, 110, 75);
    QCOMPARE(w.tool(), 10);
    w.preview_moved(QPointF(130, 85));
    w.preview_released(QPointF(130, 85), Qt::LeftButton);
    QCOMPARE(w.tool(), 0);
    QCOMPARE(w.flags()[0].x, 120);
    QCOMPARE(w.flags()[0].y, 110);
    // Below the flag's foot: the character.
    left(w, 95, 115);
    w.preview_moved(QPointF(55, 15));
    w.preview_released(QPointF(55, 15), Qt::LeftButton);
    QCOMPARE(w.characters()[0].x, 60);
    QCOMPARE(w.characters()[0].y, 12);
    QCOMPARE(find<QTableWidget>(w, "nkolesie")->item(0, grid_rules::kX)->text(), QStringLiteral("60"));
    // A region keeps its size when dragged.
    left(w, 210, 210);
    w.preview_moved(QPointF(10, 260));
    w.preview_released(QPointF(10, 260), Qt::LeftButton);
    QCOMPARE(w.regions()[0].x1, 0);
    QCOMPARE(w.regions()[0].y1, 250);
    QCOMPARE(w.regions()[0].x2, 60);
    QCOMPARE(w.regions()[0].y2, 290);
    // A right click during a drag ends the drag, then deletes what was dragged.
    left(w, 65, 5);
    QCOMPARE(w.tool(), 10);
    right(w, 65, 5);
    QCOMPARE(w.tool(), 0);
    QCOMPARE(w.characters().size(), size_t{0});
    w.preview_moved(QPointF(300, 10));  // nothing follows the mouse any more
    QCOMPARE(w.flags()[0].x, 120);
    // A right click without a tool deletes what is under the cursor; the lists close up.
    right(w, 30, 270);
    QCOMPARE(w.regions().size(), size_t{0});
    right(w, 120, 100);
    QCOMPARE(w.flags().size(), size_t{0});
    right(w, 120, 100);  // nothing there
  }

  void previewDrawsWhatIsPlaced() {
    MissionWindow w(game());
    QVERIFY(w.choose_terrain(QStringLiteral("Dolina")));
    const QImage before = w.preview()->canvas()->grab().toImage();
    // The sky above the hills shows the window colour checkered with it: no other colours.
    QCOMPARE(before.pixel(10, 5), w.palette().color(QPalette::Window).rgb());
    QCOMPARE(before.pixel(10, 290), qRgb(0x80, 0x60, 0x40));
    click_tool(w, "flaga0");
    left(w, 100, 60);
    right(w, 0, 0);
    const QImage flag = w.preview()->canvas()->grab().toImage();
    // The red cloth, to the right of the pole, 20..30 pixels above the foot.
    const QColor cloth = flag.pixelColor(110, 37);
    QVERIFY2(cloth.red() > 150 && cloth.green() < 100 && cloth.blue() < 100, qPrintable(cloth.name()));
    // While a flag tool is active its icon follows the cursor, and goes with the tool.
    click_tool(w, "flaga0");
    w.preview_moved(QPointF(200, 60));
    const QColor follows = w.preview()->canvas()->grab().toImage().pixelColor(210, 37);
    QVERIFY2(follows.red() > follows.green() + 60, qPrintable(follows.name()));
    right(w, 0, 0);
    QCOMPARE(w.preview()->canvas()->grab().toImage().pixel(210, 37), before.pixel(210, 37));
    // At zoom 2 it is drawn at twice the distance.
    w.preview()->set_zoom(2.0);
    const QColor zoomed = w.preview()->canvas()->grab().toImage().pixelColor(210, 97);
    QVERIFY2(zoomed.red() > 150 && zoomed.green() < 100, qPrintable(zoomed.name()));
  }

  void everyFieldIsSavedAndLoaded() {
    MissionWindow w(game());
    QVERIFY(w.choose_terrain(QStringLiteral("Dolina")));
    find<QLineEdit>(w, "nnazwa")->setText(QStringLiteral("Obrona wzgorza"));
    find<QLineEdit>(w, "nautor")->setText(QString::fromUtf8("Łucja"));
    find<QPlainTextEdit>(w, "nopis")->setPlainText(QStringLiteral("Pierwsza linia\nDruga linia"));
    find<QDateTimeEdit>(w, "ndatastworzenia")->setDateTime(QDateTime(QDate(2023, 3, 15), QTime(6, 0)));
    find<QLineEdit>(w, "nnagroda")->setText(QStringLiteral("9000000000"));
    find<QComboBox>(w, "nmuzyka")->setCurrentText(QStringLiteral("bitwa.xm"));
    find<QCheckBox>(w, "njestczas")->setChecked(true);
    find<QTimeEdit>(w, "nileczasu")->setTime(QTime(1, 2, 5));
    find<QCheckBox>(w, "nsterowanie")->setChecked(true);
    find<QCheckBox>(w, "nwlaczonykursor")->setChecked(false);
    find<QCheckBox>(w, "nzmianadruzyn")->setChecked(true);
    find<QSpinBox>(w, "nczestpaczek")->setValue(7);
    find<QCheckBox>(w, "nwyp_zebrane")->setCheckState(Qt::Checked);
    find<QSpinBox>(w, "nwyp_zebraneile")->setValue(2);
    find<QCheckBox>(w, "nprzeg_dojdzie")->setCheckState(Qt::PartiallyChecked);
    find<QSpinBox>(w, "nprzeg_dojdzieile")->setValue(1);
    find<QSpinBox>(w, "nprzeg_dojdziegrup")->setValue(2);
    find<QSpinBox>(w, "nbrondomyslna")->setValue(5);
    find<QTableWidget>(w, "namunicja")->item(5, 1)->setText(QStringLiteral("40"));
    find<QTableWidget>(w, "ndruzyny")->item(1, grid_rules::kMembers)->setText(QStringLiteral("30"));
    colour_answer_ = QColor(0x12, 0x34, 0x56);
    find<QPushButton>(w, "kolor1")->click();
    QCOMPARE(cell(find<QTableWidget>(w, "ndruzyny"), 1, grid_rules::kColour), QStringLiteral("#123456"));
    click_tool(w, "flaga2");
    left(w, 40, 50);
    left(w, 80, 55);
    click_tool(w, "regiondobry");
    left(w, 300, 100);
    left(w, 350, 150);
    click_tool(w, "dodajpostac");
    find<QSpinBox>(w, "dodajpostaczgrupy")->setValue(2);
    left(w, 320, 130);
    right(w, 0, 0);

    MissionFile expected = new_mission_defaults();
    expected.terrain = "Dolina";
    expected.name = "Obrona wzgorza";
    expected.author = "\xA3ucja";
    expected.description = "Pierwsza linia\r\nDruga linia";
    expected.created = 45000.25;
    expected.reward = 9000000000LL;
    expected.music = "bitwa.xm";
    expected.time_limit_on = 1;
    expected.time_limit = mission_time_of_seconds(3725);
    expected.controlled_on = 1;
    expected.controlled = 0;
    expected.cursor_allowed = 0;
    expected.teams_allowed = 1;
    expected.package_rate = 7;
    expected.win.flags_collected = {1, 1, 2, 0};
    expected.lose.region = {1, 0, 1, 1};
    expected.default_weapon = 5;
    expected.ammo[5] = 40;
    expected.teams[1].members = 30;
    expected.colours[1] = 0x563412;
    expected.flags = {{40, 50, 2}, {80, 55, 2}};
    expected.regions = {{300, 100, 350, 150, 0}};
    expected.characters = {{1, 320, 130, 100, 1, 0, 0, 0, 0}};
    QCOMPARE(bytes_of(write_mission_bytes(w.mission())), bytes_of(write_mission_bytes(expected)));
    QVERIFY(w.isWindowModified());
    QVERIFY(w.save());
    QVERIFY(!w.isWindowModified());
    const QByteArray saved = file(QStringLiteral("Missions/Obrona wzgorza.K6Mis"));
    QCOMPARE(saved, bytes_of(write_mission_bytes(expected)));
    QCOMPARE(items(find<QListWidget>(w, "listamisji")), QStringList({QStringLiteral("Obrona wzgorza")}));

    // A fresh window loads it with every field, and saves the same bytes again.
    MissionWindow back(game());
    QVERIFY(back.load(QStringLiteral("Obrona wzgorza")));
    QCOMPARE(messages_.size(), size_t{0});
    QCOMPARE(back.terrain().width, 400);
    QCOMPARE(find<QComboBox>(back, "nmuzyka")->currentText(), QStringLiteral("bitwa.xm"));
    QCOMPARE(find<QTimeEdit>(back, "nileczasu")->time(), QTime(1, 2, 5));
    QCOMPARE(find<QCheckBox>(back, "nprzeg_dojdzie")->checkState(), Qt::PartiallyChecked);
    QCOMPARE(find<QPlainTextEdit>(back, "nopis")->toPlainText(), QStringLiteral("Pierwsza linia\nDruga linia"));
    QCOMPARE(back.characters().size(), size_t{1});  // the mission's, not the terrain's
    QVERIFY(!back.isWindowModified());
    QCOMPARE(bytes_of(write_mission_bytes(back.mission())), saved);
    QVERIFY(back.save());
    QCOMPARE(file(QStringLiteral("Missions/Obrona wzgorza.K6Mis")), saved);
  }

  void storedValuesOutsideTheControlsSurviveLoadAndSave() {
    // A controlled index that is off and negative, a large flag count, a time with a date
    // part, a tune that is not in "Music\": the controls show them as they can, the file
    // keeps them.
    MissionFile m = new_mission_defaults();
    m.terrain = "Dolina";
    m.music = "zaginiona.mod";
    m.controlled_on = 0;
    m.controlled = -1;
    m.win.flags_collected = {1, 1, 5000000, 0};
    m.time_limit = 45000.0 + 30.0 / 86400;
    m.created = 45000.123456789;
    m.reward = -42;
    put(QStringLiteral("Missions/Dziwna.K6Mis"), bytes_of(write_mission_bytes(m)));
    MissionWindow w(game());
    QVERIFY(w.load(QStringLiteral("Dziwna")));
    QCOMPARE(find<QTimeEdit>(w, "nileczasu")->time(), QTime(0, 0, 30));
    QCOMPARE(find<QComboBox>(w, "nmuzyka")->currentText(), QStringLiteral("zaginiona.mod"));
    QVERIFY(w.save());
    QCOMPARE(file(QStringLiteral("Missions/Nowa misja.K6Mis")), bytes_of(write_mission_bytes(m)));
    QVERIFY(!w.isWindowModified());  // the lists rebuilt after saving keep the tune
    QCOMPARE(bytes_of(write_mission_bytes(w.mission())), bytes_of(write_mission_bytes(m)));
  }

  void loadReportsMissingAndDamagedFiles() {
    MissionFile m = new_mission_defaults();
    m.terrain = "Zaginiony";
    m.characters = {{2, 900, 700, 100, 1, 0, 0, 0, 0}};
    put(QStringLiteral("Missions/Bez terenu.K6Mis"), bytes_of(write_mission_bytes(m)));
    const QByteArray whole = bytes_of(write_mission_bytes(m));
    put(QStringLiteral("Missions/Urwana.K6Mis"), whole.left(whole.size() - 5));
    QByteArray wrong = whole;
    wrong[3] = 'x';
    put(QStringLiteral("Missions/Obca.K6Mis"), wrong);
    struct Case {
      const char* name;
      const char* message;
    };
    const Case cases[] = {
        {"Urwana", "Blad przy odczycie pliku"},
        {"Obca", "Blad przy odczycie pliku"},
        {"Nieznana", "Nie ma takiego pliku"},
        {"../Terrains/Dolina", "Nie ma takiego pliku"},
    };
    for (const Case& c : cases) {
      MissionWindow w(game());
      find<QLineEdit>(w, "nautor")->setText(QStringLiteral("niezapisany"));
      const QByteArray before = w.history()->current();
      messages_.clear();
      QVERIFY(!w.load(QLatin1String(c.name)));
      QCOMPARE(messages_.size(), size_t{1});
      QCOMPARE(messages_[0].caption, QStringLiteral("Blad"));
      QCOMPARE(messages_[0].text, QLatin1String(c.message));
      QCOMPARE(bytes_of(write_mission_bytes(w.mission())), before);
    }
    // A mission whose terrain is missing loads, says so, and keeps its positions.
    MissionWindow w(game());
    messages_.clear();
    QVERIFY(w.load(QStringLiteral("Bez terenu")));
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].text, QStringLiteral("Nie ma terenu tej misji: Zaginiony"));
    QCOMPARE(w.characters().size(), size_t{1});
    QCOMPARE(w.characters()[0].x, 900);
    QTableWidget* chars = find<QTableWidget>(w, "nkolesie");
    edit_cell(chars, 0, grid_rules::kY, QStringLiteral("650"));
    QCOMPARE(w.characters()[0].y, 650);
    QCOMPARE(w.characters()[0].x, 900);
    QVERIFY(w.save());  // the terrain's name is kept
    MissionFile saved;
    read_mission_bytes(reinterpret_cast<const uint8_t*>(file(QStringLiteral("Missions/Nowa misja.K6Mis")).constData()),
                       static_cast<size_t>(file(QStringLiteral("Missions/Nowa misja.K6Mis")).size()), saved);
    QCOMPARE(saved.terrain, "Zaginiony");
  }

  void choosingATerrainKeepsTheMissionsCharacters() {
    MissionWindow w(game());
    QVERIFY(w.choose_terrain(QStringLiteral("Dolina")));
    click_tool(w, "dodajpostac");
    for (int i = 0; i < 4; ++i) left(w, 30 + 10 * i, 40);
    right(w, 0, 0);
    QVERIFY(w.choose_terrain(QStringLiteral("Dolina")));
    QCOMPARE(w.characters().size(), size_t{4});
    QCOMPARE(w.characters()[0].x, 30);  // not the terrain's character at x 5
    // A terrain with a pool of two keeps the first two and says so.
    messages_.clear();
    QVERIFY(w.choose_terrain(QStringLiteral("Ciasny")));
    QCOMPARE(w.characters().size(), size_t{2});
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(find<QTableWidget>(w, "nkolesie")->rowCount(), 2);
    // An unreadable terrain changes nothing.
    messages_.clear();
    QVERIFY(!w.choose_terrain(QStringLiteral("Zepsuty")));
    QCOMPARE(messages_[0].text, QStringLiteral("Blad przy odczycie pliku"));
    QCOMPARE(w.terrain().name, QStringLiteral("Ciasny"));
    // One undo brings back the larger terrain and all four characters.
    w.history()->undo();
    QCOMPARE(w.terrain().name, QStringLiteral("Dolina"));
    QCOMPARE(w.characters().size(), size_t{4});
    // A mission with more characters than its terrain's pool loads the first ones and says so.
    MissionFile m = new_mission_defaults();
    m.terrain = "Ciasny";
    m.characters.resize(4);
    for (size_t i = 0; i < 4; ++i) m.characters[i].x = static_cast<int32_t>(10 * i);
    put(QStringLiteral("Missions/Tlok.K6Mis"), bytes_of(write_mission_bytes(m)));
    messages_.clear();
    MissionWindow crowded(game());
    QVERIFY(crowded.load(QStringLiteral("Tlok")));
    QCOMPARE(crowded.characters().size(), size_t{2});
    QCOMPARE(crowded.characters()[1].x, 10);
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(messages_[0].text.contains(QStringLiteral("pominięto 2")));
  }

  void undoRestoresTheFileByteForByte() {
    MissionWindow w(game());
    const QByteArray start = w.history()->current();
    QVERIFY(w.choose_terrain(QStringLiteral("Dolina")));
    QTest::keyClicks(find<QLineEdit>(w, "nautor"), QStringLiteral("xyz"));
    find<QCheckBox>(w, "nwyp_czas")->setCheckState(Qt::Checked);
    click_tool(w, "flaga1");
    left(w, 50, 50);
    right(w, 0, 0);
    left(w, 50, 40);  // drag the flag
    w.preview_moved(QPointF(70, 40));
    w.preview_released(QPointF(70, 40), Qt::LeftButton);
    find<QTableWidget>(w, "namunicja")->item(1, 1)->setText(QStringLiteral("5"));
    const QByteArray end = w.history()->current();
    QCOMPARE(w.history()->stack()->count(), 6);
    QVERIFY(w.isWindowModified());
    for (int i = 0; i < 6; ++i) w.findChild<QAction*>(QStringLiteral("akcjaCofnij"))->trigger();
    QCOMPARE(bytes_of(write_mission_bytes(w.mission())), start);
    QVERIFY(!w.terrain().loaded());
    QVERIFY(!find<QToolButton>(w, "flaga0")->isEnabled());
    QVERIFY(!w.isWindowModified());
    for (int i = 0; i < 6; ++i) w.findChild<QAction*>(QStringLiteral("akcjaPonow"))->trigger();
    QCOMPARE(bytes_of(write_mission_bytes(w.mission())), end);
    QCOMPARE(w.flags()[0].x, 70);
    QCOMPARE(find<QCheckBox>(w, "nwyp_czas")->checkState(), Qt::Checked);
  }

  // A number typed into a box until the focus leaves it is one step; undoing back to the
  // saved mission takes the "*" away; redo answers Ctrl+Y and Ctrl+Shift+Z.
  void oneStepPerTypedNumberAndRedoKeys() {
    MissionWindow w(game());
    QVERIFY(show_active(w));
    w.pages()->setCurrentIndex(1);
    QSpinBox* rate = find<QSpinBox>(w, "nczestpaczek");
    QSpinBox* person = find<QSpinBox>(w, "nwyp_zebraneile");
    find<QCheckBox>(w, "nwyp_zebrane")->setCheckState(Qt::Checked);
    const int steps = w.history()->stack()->count();
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("10"));
    QCOMPARE(rate->value(), 10);
    QCOMPARE(w.history()->stack()->count(), steps + 1);
    person->setFocus();
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("7"));
    QCOMPARE(w.history()->stack()->count(), steps + 2);
    check_redo_keys(w, [&] { return bytes_of(write_mission_bytes(w.mission())); });
    QCOMPARE(rate->value(), 7);
    w.history()->undo();
    QCOMPARE(rate->value(), 10);
    for (int i = 0; i < steps + 1; ++i) w.history()->undo();
    QVERIFY(!w.isWindowModified());
  }

  // The team column offers the team files in a drop-down; a name chosen there is saved,
  // and any other text a mission holds is kept byte for byte. Its tooltip says what the
  // game plays.
  void teamColumnOffersTheTeamFiles() {
    put(QStringLiteral("Teams/Kowboje.k6p"), QByteArray("x"));
    put(QStringLiteral("Teams/Ludzie.k6p"), QByteArray("x"));
    MissionFile m = new_mission_defaults();
    m.terrain = "Dolina";
    m.teams[4].team_file = "Stara\x9c nazwa";  // Windows-1250 text that is no team file
    m.teams[5].team_file = "\x98\x81";          // bytes Windows-1250 leaves undefined
    put(QStringLiteral("Missions/Druzyny.K6Mis"), bytes_of(write_mission_bytes(m)));
    MissionWindow w(game());
    QVERIFY(w.load(QStringLiteral("Druzyny")));
    QVERIFY(w.save());
    QCOMPARE(file(QStringLiteral("Missions/Druzyny.K6Mis")), bytes_of(write_mission_bytes(m)));

    QTableWidget* teams = find<QTableWidget>(w, "ndruzyny");
    QVERIFY(teams->horizontalHeaderItem(grid_rules::kTeamFile)->toolTip().contains(
        QString::fromUtf8("Gra wystawia drużyny ustawione w grze")));
    QTableWidgetItem* item = teams->item(4, grid_rules::kTeamFile);
    teams->openPersistentEditor(item);
    auto* box = teams->findChild<QComboBox*>(QStringLiteral("wybordruzyny"));
    QVERIFY(box);
    QStringList offered;
    for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    QCOMPARE(offered, QStringList({QStringLiteral("Kowboje"), QStringLiteral("Ludzie")}));
    QCOMPARE(box->currentText(), QString::fromUtf8("Staraś nazwa"));
    box->setCurrentIndex(0);
    emit box->activated(0);
    teams->closePersistentEditor(item);
    QCOMPARE(item->text(), QStringLiteral("Kowboje"));
    QCOMPARE(w.mission().teams[4].team_file, "Kowboje");
    QCOMPARE(w.mission().teams[5].team_file, "\x98\x81");
    QVERIFY(w.isWindowModified());
    w.history()->undo();
    QCOMPARE(w.mission().teams[4].team_file, "Stara\x9c nazwa");
  }

  void playSavesAndStartsTheMission() {
    MissionWindow w(game());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F9);  // without a terrain nothing is saved or started
    QVERIFY(launched_.isEmpty());
    QCOMPARE(messages_.size(), size_t{1});
    QVERIFY(w.choose_terrain(QStringLiteral("Dolina")));
    find<QLineEdit>(w, "nnazwa")->setText(QStringLiteral("Szturm"));
    QTest::keyClick(&w, Qt::Key_F9);
    QVERIFY(QFile::exists(QDir(game()).filePath(QStringLiteral("Missions/Szturm.K6Mis"))));
    QCOMPARE(launched_.mid(1), QStringList({QStringLiteral("--game-dir"), QDir(game()).absolutePath(),
                                            QStringLiteral("--mission"), QStringLiteral("Szturm")}));
    // Ctrl+S saves, and the "*" goes.
    find<QLineEdit>(w, "nautor")->setText(QStringLiteral("Inny"));
    QVERIFY(w.isWindowModified());
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w.isWindowModified());
    // Closing with unsaved changes asks; Cancel stays, Discard leaves.
    find<QLineEdit>(w, "nautor")->setText(QStringLiteral("Jeszcze inny"));
    answer_ = QMessageBox::Cancel;
    QVERIFY(!w.close());
    QCOMPARE(questions_.last(), QString::fromUtf8("Misja ma niezapisane zmiany. Zapisać je?"));
    answer_ = QMessageBox::Discard;
    QVERIFY(w.close());
  }

  // Pictures of every tab for looking at (EDITOR_SHOTS=DIR), on a terrain painted with a
  // generated texture when ARENA_CONTENT_DIR is given.
  void screenshots() {
    const QString shots = qEnvironmentVariable("EDITOR_SHOTS");
    if (shots.isEmpty()) QSKIP("EDITOR_SHOTS is not set");
    Picture grass;
    const QString content = qEnvironmentVariable("ARENA_CONTENT_DIR");
    if (!content.isEmpty()) load_tga(qtkit::local_path(content + QStringLiteral("/Textures/trawa.tga")), grass);
    put(QStringLiteral("Terrains/Wzgorza.k6ter"), bytes_of(terrain_bytes(900, 600, 101, {{120, 250}, {780, 200}}, &grass)));
    MissionWindow w(game());
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.choose_terrain(QStringLiteral("Wzgorza")));
    find<QLineEdit>(w, "nnazwa")->setText(QString::fromUtf8("Obrona wzgórza"));
    find<QPlainTextEdit>(w, "nopis")->setPlainText(QString::fromUtf8(
        "Zbierz trzy flagi, zanim skończy się czas.\nNie wchodź do czerwonego regionu."));
    find<QCheckBox>(w, "njestczas")->setChecked(true);
    find<QTimeEdit>(w, "nileczasu")->setTime(QTime(0, 5, 0));
    find<QCheckBox>(w, "nwyp_zebrane")->setCheckState(Qt::Checked);
    find<QSpinBox>(w, "nwyp_zebraneile")->setValue(3);
    find<QCheckBox>(w, "nprzeg_czas")->setCheckState(Qt::PartiallyChecked);
    find<QCheckBox>(w, "nprzeg_dojdzie")->setCheckState(Qt::PartiallyChecked);
    click_tool(w, "flaga2");
    left(w, 250, 330);
    left(w, 450, 260);
    click_tool(w, "flaga3");
    left(w, 640, 200);
    click_tool(w, "flaga0");
    left(w, 820, 330);
    click_tool(w, "regionzly");
    left(w, 520, 330);
    left(w, 620, 420);
    click_tool(w, "regiondobry");
    left(w, 740, 180);
    left(w, 880, 330);
    click_tool(w, "dodajpostac");
    for (int i = 0; i < 3; ++i) left(w, 140 + 30 * i, 300);
    find<QSpinBox>(w, "dodajpostaczgrupy")->setValue(2);
    for (int i = 0; i < 2; ++i) left(w, 700 + 30 * i, 250);
    w.pages()->setCurrentIndex(2);
    w.preview()->fit();
    QVERIFY(!qtkit::grab_tabs(&w, w.pages(), shots, QStringLiteral("misedit")).isEmpty());
    // The preview once more with a tool whose icon follows the cursor (leaving the tab
    // took the cursor away).
    w.pages()->setCurrentIndex(2);
    QApplication::processEvents();
    click_tool(w, "flaga1");
    w.preview_moved(QPointF(380, 200));
    QVERIFY(w.grab().save(QDir(shots).filePath(QStringLiteral("misedit-3.png"))));
  }
};

QTEST_MAIN(TestMisedit)
#include "test_misedit.moc"
