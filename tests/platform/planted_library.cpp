// A library beside the program that no system folder holds, as a user may leave one there.
extern "C" int Planted() { return 1; }
