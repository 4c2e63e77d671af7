#pragma once

// Where the windows that the quit routine saves stand now, in twips.
struct QuitPlaces {
    double mainLeft = 15;
    double mainTop = 15;
    double timeLeft = 4035;
    double timeTop = 2070;
};

// Frame positions in pixels as the window system reports them.
struct ScreenPlaces {
    int mainX = 0;
    int mainY = 0;
    int timeX = 0;
    int timeY = 0;
};
