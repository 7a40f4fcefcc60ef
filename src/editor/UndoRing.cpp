/*
 * Push advances UndoSlot around 1..25 and caps UndoCount at 25; Undo reads the current slot and
 * then steps back.
 */
#include "editor/UndoRing.h"

bool UndoRing::Push(const QImage& picture) {
  if (UndoSuppressed) return false;
  if (UndoCount < kSlots) ++UndoCount;
  ++UndoSlot;
  if (UndoSlot > kSlots) UndoSlot = 1;
  StoreSlot(UndoSlot, picture);
  return true;
}

std::optional<QImage> UndoRing::Undo() {
  if (UndoCount <= 0) return std::nullopt;
  --UndoCount;
  // After slot 1 was taken back, the next undo wraps to slot 25.
  if (UndoSlot <= 0) UndoSlot = kSlots;
  QImage picture = Slot(UndoSlot);
  --UndoSlot;
  return picture;
}

void UndoRing::Reset() {
  UndoCount = 0;
  UndoSlot = 0;
}

void UndoRing::Clear() {
  Reset();
  store_.Clear();
}
