// A program for the test of its folder replaced while it runs: it starts as
// Ardenta does and says so with a line, then answers each line of its input,
// a folder, with 1 when that is taken for its own folder or one below it,
// else 0.
#include <iostream>
#include <string>
#include "platform/startfolder.h"

int main() {
  EnterStartFolder(nullptr);
  std::cout << "started" << std::endl;
  for (std::string dir; std::getline(std::cin, dir);) std::cout << (InProgramFolder(dir) ? '1' : '0') << std::endl;
}
