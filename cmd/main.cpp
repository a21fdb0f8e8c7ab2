/*
 * Runs the interpreter on the arguments and returns its result.
 */
#include "cmd/Interpreter.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return cmd::Interpreter(std::cout, std::cerr).run(args);
}
