/*
 * Passes the arguments, without the program name, and the standard streams to RunFromCommandLine.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AppRunner.h"

int main(int argc, char** argv) {
  return app::RunFromCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                 std::cerr);
}
