#pragma once

// A window's outer place and size in twips, as the settings store keeps it.
struct WindowPlace {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};
