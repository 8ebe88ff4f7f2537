// "O programie...": the animator's credits beside a figure drawn by the animator's own
// renderer. Nothing to do but close it.
#pragma once
#include <QDialog>
#include <vector>

#include "common/skeleton.h"

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  // pictures: the bone pictures to dress the figure in (the window's current ones).
  explicit AboutBox(const std::vector<Tobr>& pictures, QWidget* parent = nullptr);
};
