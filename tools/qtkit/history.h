// Undo and redo for an editor whose whole document can be written as bytes (its file): the
// editor records after each change, and undoing puts the earlier bytes back into the form,
// so an undone file is byte for byte what it was. Consecutive changes of one control
// (typing in a field) merge into one step. The saved state is the clean state: the window
// shows "*" while the document differs from it.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

namespace qtkit {

class History : public QObject {
  Q_OBJECT
 public:
  using Capture = std::function<QByteArray()>;
  using Restore = std::function<void(const QByteArray&)>;
  History(Capture capture, Restore restore, QObject* parent = nullptr);
  // Says nothing more while it is taken apart (its owner's widgets may be gone).
  ~History() override;

  // The current document becomes the start: no steps, clean.
  void reset();
  // Call after a change: when the document differs from the last recorded state, a step is
  // added. Steps with the same non-empty key that follow each other merge. Ignored while a
  // step is being undone or redone.
  void record(const QString& key = QString());
  // The run of the last control ends (its field lost the focus, its slider was let go): its
  // next change starts a step of its own.
  void end_run() { may_merge_ = false; }
  // Ends the run whenever the keyboard focus moves from one widget to another, so that
  // typing into a field until the focus leaves it is one step.
  void end_runs_on_focus_change();
  // The document was saved (or loaded): the current state is clean.
  void mark_clean();
  bool is_clean() const { return stack_.isClean(); }
  bool restoring() const { return restoring_; }
  const QByteArray& current() const { return current_; }

  QUndoStack* stack() { return &stack_; }
  void undo() { stack_.undo(); }
  void redo() { stack_.redo(); }

 signals:
  void clean_changed(bool clean);

 private:
  friend class SnapshotStep;
  void apply(const QByteArray& bytes);

  Capture capture_;
  Restore restore_;
  QUndoStack stack_;
  QByteArray current_;
  QString last_key_;
  bool restoring_ = false;
  bool may_merge_ = false;
  int run_counter_ = 0;
};

}  // namespace qtkit
