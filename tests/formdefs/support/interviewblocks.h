#pragma once

// A form set S with the forms A, B and C whose interview blocks are written out byte by byte. Its two files hold the
// groups "Start" (asks for fields of A and B) and "Later" (of A), and one program directory, "Tools".

#include <string_view>

inline constexpr std::string_view kInterviewDefinitions = R"(
    file "A.1PA"
    set S {
        block 3305 { be32 0x01008000 0x01008000; u16 8 14 14 16; text "Later"; u16 0; u16 1 0 name "A" "X" }
    }
    form A main { outline 1 }
    form B main { }
    form C main { }
    =====
    file "B.1PA"
    set S {
        block 3305 { be32 0x01008000 0x01008000; u16 8 14 24 42; text "Start"
                     u16 1 4; u16 0 text "sub"
                     u16 2 6 12; u16 1 text "ask"; u16 0 text "end"
                     u16 3; u16 0 name "A" "X"; u16 1 name "A" "Y"; u16 1 name "B" "X" }
        block 3310 { be32 0x01008000 0x01008000; u16 4 20
                     u16 1 4; u16 6 8 8 0 2 0
                     u16 2 6 19; u8 7 u16 6 8 8 0 2 0; u8 9 u16 6 8 8 0 2 0 }
        block 3405 { be32 0x01008000 0x01008000; u16 6 12 14; text "Tools"; u16 0; u16 1 4; u16 0 text "run" }
        block 3410 { be32 0x01008000 0x01008000; u16 4 6; u16 0; u16 1 4; u16 0 0; u16 6 8 8 0 2 0 }
    })";
