/*
 * Shows the progress of a running operation and stays open until that operation ends. begin clears
 * finished_ and disables OK, set_progress and add_line feed the gauge and the log, and finish
 * lifts the lock. closeEvent and reject both test finished_, because Escape calls reject without a
 * close event.
 */
#include "progress_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("postep"));
  resize(480, 320);
  file_ = new QLabel;
  gauge_ = new QProgressBar;
  gauge_->setObjectName(QStringLiteral("miernik"));
  log_ = new QPlainTextEdit;
  log_->setObjectName(QStringLiteral("log"));
  log_->setReadOnly(true);
  ok_ = new QPushButton(QStringLiteral("OK"));
  ok_->setObjectName(QStringLiteral("ok"));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  auto* v = new QVBoxLayout(this);
  v->addWidget(file_);
  v->addWidget(gauge_);
  v->addWidget(log_, 1);
  v->addWidget(ok_, 0, Qt::AlignCenter);
}

void ProgressWindow::begin(const QString& caption, const QString& file, qint64 total) {
  setWindowTitle(caption);
  file_->setText(file);
  log_->clear();
  // At least 1, because set_progress divides by it.
  total_ = std::max<qint64>(total, 1);
  gauge_->setRange(0, 1000);
  gauge_->setValue(0);
  finished_ = false;
  ok_->setEnabled(false);
}

void ProgressWindow::set_progress(qint64 done) {
  // The gauge counts thousandths, so byte totals too large for an int still fit: 512 of 2048 gives
  // 250.
  gauge_->setValue(static_cast<int>(std::clamp<qint64>(done * 1000 / total_, 0, 1000)));
  // Repaints the window in the middle of the operation; clicks and keys wait until later.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::add_line(const QString& line) { log_->appendPlainText(line); }

void ProgressWindow::finish() {
  finished_ = true;
  ok_->setEnabled(true);
}

QString ProgressWindow::log_text() const { return log_->toPlainText(); }

void ProgressWindow::closeEvent(QCloseEvent* e) {
  if (!finished_) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void ProgressWindow::reject() {
  if (finished_) QDialog::reject();
}
