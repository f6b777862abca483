#include <cstdio>

int main() {
  std::puts("chainrun");
  return 0;
}
