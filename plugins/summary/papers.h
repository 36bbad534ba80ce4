// The paper sizes on offer. A row's index is stored in the editor's profile.
#pragma once

#include <iterator>

namespace summary {

struct Paper {
  int text_id;
  int width;  // In points.
  int height;
};

inline constexpr Paper kPapers[] = {
    {1, 2384, 3370},   // A0
    {2, 1684, 2384},   // A1
    {3, 1191, 1684},   // A2
    {4, 842, 1191},    // A3
    {5, 595, 842},     // A4
    {6, 420, 595},     // A5
    {7, 298, 420},     // A6
    {8, 648, 792},     // 9X11
    {10, 720, 792},    // 10X11
    {11, 720, 1008},   // 10X14
    {12, 792, 1224},   // 11X17
    {13, 864, 792},    // 12X11
    {14, 1080, 792},   // 15X11
    {15, 612, 792},    // Letter
    {16, 612, 1008},   // Legal
    {17, 468, 373},    // Screen
    {18, 792, 1224},   // Tabloid
    {19, 1224, 792},   // Ledger
    {20, 396, 612},    // Statement
    {21, 522, 756},    // Executive
    {22, 612, 936},    // Folio
    {23, 609, 780},    // Quarto
    {24, 1224, 1584},  // ANSI C
    {25, 1584, 2448},  // ANSI D
    {26, 2448, 3168},  // ANSI E
    {27, 2016, 2880},  // ANSI F
    {28, 648, 864},    // ARCH A
    {29, 864, 1296},   // ARCH B
    {30, 1296, 1728},  // ARCH C
    {31, 1728, 2592},  // ARCH D
    {32, 2592, 3456},  // ARCH E
    {33, 2160, 3024},  // ARCH E1
    {34, 1872, 2736},  // ARCH E2
    {35, 1944, 2808},  // ARCH E3
    {36, 499, 709},    // B5 (ISO)
    {37, 709, 1001},   // B4 (ISO)
    {38, 1417, 2004},  // B2 (ISO)
    {39, 2004, 2835},  // B1 (ISO)
    {40, 516, 729},    // B5 (JIS)
    {41, 729, 1032},   // B4 (JIS)
    {42, 1032, 1460},  // B3 (JIS)
    {43, 1460, 2064},  // B2 (JIS)
    {44, 2064, 2920},  // B1 (JIS)
    {45, 2920, 4127},  // B0 (JIS)
};
inline constexpr int kPaperCount = std::size(kPapers);
inline constexpr int kLetterPaper = 13;

}  // namespace summary
