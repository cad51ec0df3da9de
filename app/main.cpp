/*
 * Hands the arguments and standard streams to runCommandLine, whose result becomes the exit
 * status.
 */
#include <iostream>

#include "app/cli.h"

int main(int argc, char** argv) {
  return mechshift::runCommandLine(argc, argv, std::cout, std::cerr);
}
