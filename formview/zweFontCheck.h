#pragma once

// The start-up check that the faces the forms print with are installed: each checked font of the output device's
// table must be found among the installed TrueType fonts under the full name that the table gives it, and each face
// that the program names must have the font installed that stands in for it.

// False when one of them is missing or cannot be made.
bool AreFormFontsInstalled();
