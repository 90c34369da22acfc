// The desktop game's entry point; everything it does lives in desktop_app.
#include "desktop_app.h"

int main(int argc, char** argv) {
  return voltaris::runProgram(argc, argv);
}
