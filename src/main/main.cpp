/*
 * Hands the command line to the program class and returns its result as the exit code.
 */
#include "app/shell/Program.h"

int main(int argc, char** argv)
{
    return Rad::Iviru::XCanvas::Program::Main(argc, argv);
}
