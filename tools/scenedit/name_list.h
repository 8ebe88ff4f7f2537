// A list of file names that items can be dragged out of and dropped into another such
// list. A drag carries the names and the list they come from; a list takes drops only from
// its partner and reports them, the window decides what they mean.
#pragma once
#include <QListWidget>
#include <QStringList>

class NameList : public QListWidget {
  Q_OBJECT
 public:
  static constexpr const char* kMime = "application/x-arena-file-names";
  explicit NameList(QWidget* parent = nullptr);
  // Drops are taken only from a list with this object name.
  void set_partner(const QString& partner_name) { partner_ = partner_name; }
  QStringList names() const;
  // The drag data of names leaving list `from`.
  static QMimeData* make_mime(const QString& from, const QStringList& names);

 signals:
  void dropped(const QStringList& names);

 protected:
  void startDrag(Qt::DropActions actions) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  bool from_partner(const QMimeData* m, QStringList* names = nullptr) const;
  QString partner_;
};
