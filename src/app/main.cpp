/*
 * Hands the command line to App::Main and returns its result as the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    return kickvale::App::Main(argc, argv);
}
