#include <cstdio>

int main()
{
  std::puts("parmix-cli");
  return 0;
}
