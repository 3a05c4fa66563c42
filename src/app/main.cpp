#include <cstdio>

int main() {
  std::puts("catstep");
  return 0;
}
