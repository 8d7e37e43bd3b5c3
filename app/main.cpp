// Tovrelune on the desktop: a thin launcher over the game library, calling the entry SDL's Android
// glue calls on a phone (app/GameEntry.h), so both run the same start.
#include "app/GameEntry.h"

int main(int argc, char* argv[]) { return SDL_main(argc, argv); }
