#pragma once
// Sends Bullet's own allocations (its arrays, pools and shapes) through the counting malloc, so
// frame reports and tests see them as they see operator new.
namespace cr {

class BulletHeap {
 public:
  /// Installs the counting allocator the first time any instance is made; later ones find it set.
  BulletHeap();
};

}  // namespace cr
