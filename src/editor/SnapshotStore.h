#pragma once
// The pictures of the undo ring, by slot, within a memory budget. The newest pictures stay as
// they are (sharing their pixels with the view until it changes); older ones are packed
// losslessly on another thread, and when the packed ones would take the store past its budget the
// oldest go to files of a spill folder (the session's work folder). A picture comes back exactly
// as it was put, from wherever it is kept.

#include <QImage>
#include <QMutex>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <vector>

class PackedPicture;

class SnapshotStore {
 public:
  // The newest pictures kept as they are, and the memory budget in pictures of the newest one's
  // size (the pictures as they are count, packed ones by their packed size).
  static constexpr int kPlainPictures = 2;
  static constexpr int kBudgetPictures = 4;

  explicit SnapshotStore(int count);
  ~SnapshotStore();
  SnapshotStore(const SnapshotStore&) = delete;
  SnapshotStore& operator=(const SnapshotStore&) = delete;

  // Where packed pictures go beyond the budget (created when first needed); empty keeps them all
  // in memory.
  void SetSpillFolder(const QString& folder);

  // Slot 1..count. A null picture empties the slot.
  void Put(int slot, const QImage& picture);
  // Null for an empty slot (or a spilled picture whose file was lost).
  QImage Get(int slot) const;
  void Clear();

  // Memory the pictures take now: those kept as they are and the packed ones held in memory.
  qint64 MemoryBytes() const;
  // How many pictures are held as they are, packed in memory and in files.
  struct Census {
    int plain = 0, packed = 0, spilled = 0;
  };
  Census Count() const;
  // Waits until every picture that is due for packing (and spilling) has been.
  void WaitForPacking() const;

 private:
  struct Entry {
    QImage plain;
    std::shared_ptr<const PackedPicture> packed;
    QString file;
    quint64 sequence = 0;
    bool packing = false;
  };

  void Rebalance();                                   // with mutex_ held
  void Pack(int slot, quint64 sequence, QImage picture);  // on the worker thread
  void SpillBeyondBudget();                           // with mutex_ held
  qint64 MemoryBytesLocked() const;
  static void RemoveFile(QString& file);

  mutable QMutex mutex_;
  std::vector<Entry> entries_;
  QString spillFolder_;
  quint64 sequence_ = 0;
  mutable QThreadPool worker_;
};
