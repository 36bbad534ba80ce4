// Asks for its desktop and ends. Wine makes a desktop's window in a process of the first program
// that asks for that desktop, with that program's rights: tests start this one first, with the
// rights that they want the desktop's owner to have.
#include <windows.h>

int main() { return GetDesktopWindow() ? 0 : 1; }
