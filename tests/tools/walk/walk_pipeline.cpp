// walk_pipeline GAME_DIR OUT_DIR: opens the first team's walk ("Animacje\01_idzie.anpst") in
// the animator, drags one ankle forward and up in a few frames with the mouse, saves
// and exports the strip (OUT_DIR/idzie_krok.anpst, .tga), then loads team "Czerwoni" in
// the team editor, puts the strip in as its walk and saves the team. Screenshots of both
// windows (every animator mode, every team editor tab) go to OUT_DIR. Exit 0 on success.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "anim_window.h"
#include "progress_window.h"
#include "qtkit/messages.h"
#include "qtkit/launch.h"
#include "team_window.h"

namespace {

int fail(const char* what) {
  std::fprintf(stderr, "walk_pipeline: %s\n", what);
  return 1;
}

void mouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) return fail("usage: walk_pipeline GAME_DIR OUT_DIR");
  const QString game = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  QDir().mkpath(out);
  int messages = 0;
  qtkit::set_message_hook([&](const qtkit::Message& m) {
    std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
    ++messages;
  });
  qtkit::set_question_hook([](const qtkit::Question&) { return QMessageBox::Yes; });
  qtkit::set_launch_hook([](const QString&, const QStringList&) { return true; });

  // 1. The animator.
  AnimWindow aw(game);
  aw.resize(1000, 720);
  aw.show();
  if (!aw.open_file(game + QStringLiteral("/Animacje/01_idzie.anpst"), true, true)) return fail("cannot open the walk");
  AnimCanvas* canvas = aw.canvas();
  const double z = aw.view().zoom;
  const int frames = aw.model().frame_count();
  // A foot: a vector three joints below the skeleton's root (root, thigh, shin, foot) in the
  // lower third of the frame (a hand hangs three joints below the root as well); of the two
  // feet the one drawn last, in front.
  const Animation& anim = aw.model().anim();
  int foot = -1;
  for (int v = 0; v < static_cast<int>(anim.vectors.size()); ++v) {
    int depth = 0;
    for (int p = anim.vectors[static_cast<size_t>(v)].parent; p >= 0 && depth < 8; ++depth)
      p = anim.vectors[static_cast<size_t>(p)].parent;
    if (depth == 3 && anim.pose(0, v).y2 > anim.height * 2 / 3.0) foot = v;
  }
  if (foot < 0) return fail("no foot in the walk");
  const int shin = anim.vectors[static_cast<size_t>(foot)].parent;
  const int thigh = anim.vectors[static_cast<size_t>(shin)].parent;
  int edited = 0;
  for (int f = 0; f < frames; ++f) {
    aw.model().set_frame(f);
    aw.sync();
    // The ankle (the foot's start, on the shin's end). Dragging it pulls the shin round the
    // knee: the leg swings forward, the way the toes point, and up: a marching step.
    const TPose knee = aw.model().anim().pose(f, thigh);
    const TPose ankle = aw.model().anim().pose(f, foot);
    const double forward = ankle.x2 >= ankle.x1 ? 1.0 : -1.0;
    const QPointF from(ankle.x1 * z, ankle.y1 * z);
    const QPointF to((knee.x2 + 6 * forward) * z, (knee.y2 - 1) * z);
    mouse(canvas, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    // Where the other leg or a hand covers the ankle, the frame is left as it is.
    if (aw.model().hover_vector() != foot) continue;
    ++edited;
    mouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int k = 1; k <= 6; ++k)
      mouse(canvas, QEvent::MouseMove, from + (to - from) * k / 6.0, Qt::NoButton, Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
  if (edited < 4) return fail("the ankle was under the mouse in fewer than four frames");
  aw.model().set_frame(4);
  aw.view().traces = true;
  const char* modes[3] = {"punkty", "szkielet", "obrazki"};
  for (int m = 0; m < 3; ++m) {
    aw.model().set_mode(static_cast<AnimModel::Mode>(m));
    aw.sync();
    QTest::qWait(30);
    aw.grab().save(out + QStringLiteral("/animedit_") + QLatin1String(modes[m]) + QStringLiteral(".png"));
  }
  if (!aw.save_file(out + QStringLiteral("/idzie_krok.anpst"))) return fail("cannot save the walk");
  const QString strip = out + QStringLiteral("/idzie_krok.tga");
  if (!aw.export_strip_to(strip)) return fail("cannot export the strip");

  // 2. The team editor.
  TeamWindow tw(game, nullptr);
  tw.set_progress_modal(false);
  tw.resize(1000, 680);
  tw.show();
  if (!tw.load_team(QStringLiteral("Czerwoni"), false)) return fail("cannot load the team");
  if (!tw.take_file(1, strip)) return fail("the team editor refused the strip");
  tw.select_anim(1);
  tw.refresh();
  auto* tabs = tw.findChild<QTabWidget*>(QStringLiteral("st"));
  for (int t = 0; t < tabs->count(); ++t) {
    tabs->setCurrentIndex(t);
    QTest::qWait(30);
    tw.grab().save(out + QStringLiteral("/teamedit_%1.png").arg(t));
  }
  tw.progress()->grab().save(out + QStringLiteral("/teamedit_postep.png"));
  if (!tw.save_team(false)) return fail("cannot save the team");
  tw.progress()->grab().save(out + QStringLiteral("/teamedit_zapis.png"));
  return messages == 0 ? 0 : fail("a message was shown");
}
