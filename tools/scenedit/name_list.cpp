/*
 * Drags file names between paired lists without changing any rows itself. startDrag packs the
 * selected names with the list's own object name, and the receiving list checks that name against
 * partner_ before it accepts the drop and emits dropped; changing the rows is left to whoever is
 * connected to that signal.
 */
#include "name_list.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

NameList::NameList(QWidget* parent) : QListWidget(parent) {
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QStringList NameList::names() const {
  QStringList out;
  for (int i = 0; i < count(); ++i) out << item(i)->text();
  return out;
}

QMimeData* NameList::make_mime(const QString& from, const QStringList& names) {
  auto* m = new QMimeData;
  // The source list comes first, then one name a line: "wybobi", "rock1", "rock2" for two objects
  // dragged from wybobi.
  m->setData(QLatin1String(kMime), (QStringList{from} + names).join(QLatin1Char('\n')).toUtf8());
  return m;
}

void NameList::startDrag(Qt::DropActions) {
  QStringList picked;
  for (QListWidgetItem* it : selectedItems()) picked << it->text();
  if (picked.isEmpty()) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(make_mime(objectName(), picked));
  drag->exec(Qt::CopyAction, Qt::CopyAction);
}

bool NameList::from_partner(const QMimeData* m, QStringList* names) const {
  // A list without a partner takes no drops, not even from a list that has no object name.
  if (!m || !m->hasFormat(QLatin1String(kMime)) || partner_.isEmpty()) return false;
  QStringList parts = QString::fromUtf8(m->data(QLatin1String(kMime))).split(QLatin1Char('\n'));
  if (parts.isEmpty() || parts.first() != partner_) return false;
  parts.removeFirst();
  if (names) *names = parts;
  return true;
}

void NameList::dragEnterEvent(QDragEnterEvent* e) {
  if (from_partner(e->mimeData())) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void NameList::dragMoveEvent(QDragMoveEvent* e) {
  if (from_partner(e->mimeData())) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void NameList::dropEvent(QDropEvent* e) {
  QStringList names;
  if (!from_partner(e->mimeData(), &names)) {
    e->ignore();
    return;
  }
  e->setDropAction(Qt::CopyAction);
  e->accept();
  emit dropped(names);
}
