#pragma once
// The editor's 25 undo snapshots. A snapshot is the view's picture at the moment of the push; the
// pictures share their pixels with the view until one of them changes.

#include <QImage>
#include <array>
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

  bool CanUndo() const { return UndoCount > 0; }
  // Slot n (1..25) as stored.
  const QImage& Slot(int n) const { return slots_[std::size_t(n - 1)]; }
  void StoreSlot(int n, const QImage& picture) { slots_[std::size_t(n - 1)] = picture; }

 private:
  std::array<QImage, kSlots> slots_;
};
