#include "qtkit/history.h"

#include <QApplication>
#include <QUndoCommand>
#include <QWidget>

namespace qtkit {

class SnapshotStep : public QUndoCommand {
 public:
  // Steps of one run (changes of one control in a row) share the run number and merge.
  SnapshotStep(History* h, QByteArray before, QByteArray after, int run)
      : h_(h), before_(std::move(before)), after_(std::move(after)), run_(run) {}
  void undo() override { h_->apply(before_); }
  void redo() override {
    if (first_) {  // pushing: the form already shows the new state
      first_ = false;
      return;
    }
    h_->apply(after_);
  }
  int id() const override { return run_; }
  bool mergeWith(const QUndoCommand* other) override {
    after_ = static_cast<const SnapshotStep*>(other)->after_;
    setObsolete(after_ == before_);
    return true;
  }

 private:
  History* h_;
  QByteArray before_, after_;
  int run_;
  bool first_ = true;
};

History::History(Capture capture, Restore restore, QObject* parent)
    : QObject(parent), capture_(std::move(capture)), restore_(std::move(restore)) {
  connect(&stack_, &QUndoStack::cleanChanged, this, &History::clean_changed);
}

History::~History() { stack_.disconnect(this); }

void History::reset() {
  stack_.clear();
  current_ = capture_();
  last_key_.clear();
  may_merge_ = false;
  stack_.setClean();
}

void History::record(const QString& key) {
  if (restoring_) return;
  QByteArray now = capture_();
  if (now == current_) return;
  // The stack itself never merges into the saved state's step.
  int run = -1;
  if (!key.isEmpty()) {
    if (!(may_merge_ && key == last_key_)) ++run_counter_;
    run = run_counter_;
  }
  stack_.push(new SnapshotStep(this, current_, now, run));
  current_ = std::move(now);
  last_key_ = key;
  may_merge_ = !key.isEmpty();
}

void History::end_runs_on_focus_change() {
  connect(qApp, &QApplication::focusChanged, this, [this] { end_run(); });
}

void History::mark_clean() {
  current_ = capture_();
  stack_.setClean();
  may_merge_ = false;
}

void History::apply(const QByteArray& bytes) {
  restoring_ = true;
  restore_(bytes);
  current_ = bytes;
  restoring_ = false;
  // After an undo or redo the next change starts a step of its own.
  may_merge_ = false;
  last_key_.clear();
}

}  // namespace qtkit
