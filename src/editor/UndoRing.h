#pragma once
// The editor's 25 undo snapshots. A snapshot is the view's picture at the moment of the push; the
// newest share their pixels with the view until one of them changes, older ones are packed
// losslessly (and beyond the memory budget kept in files of the session's work folder), so that
// the ring takes at most a few times the picture's memory.

#include "editor/SnapshotStore.h"

#include <QImage>
#include <optional>

class UndoRing {
 public:
  static constexpr int kSlots = 25;

  int UndoCount = 0;  // steps available, 0..25
  int UndoSlot = 0;   // slot of the newest snapshot, 1..25; 0 after slot 1 was taken back
  bool UndoSuppressed = false;

  // Stores the picture as the newest snapshot; false (and nothing stored) while suppressed.
  bool Push(const QImage& picture);
  // Takes the newest snapshot back and steps to the one before it; nullopt when none is left.
  std::optional<QImage> Undo();
  // Forgets every step (another picture became current). The slots keep their pictures.
  void Reset();
  // Forgets every step and every snapshot, those in files included (a new list was opened: the
  // pictures they were taken of are gone).
  void Clear();

  bool CanUndo() const { return UndoCount > 0; }
  // The snapshot the next undo takes back; null when no step is left.
  QImage Newest() const { return CanUndo() ? Slot(UndoSlot <= 0 ? kSlots : UndoSlot) : QImage(); }
  // Slot n (1..25) as stored.
  QImage Slot(int n) const { return store_.Get(n); }
  void StoreSlot(int n, const QImage& picture) { store_.Put(n, picture); }

  // Where snapshots beyond the memory budget are kept (a folder of the session's work folder).
  void SetSpillFolder(const QString& folder) { store_.SetSpillFolder(folder); }
  const SnapshotStore& Snapshots() const { return store_; }

 private:
  SnapshotStore store_{kSlots};
};
