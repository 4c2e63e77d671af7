#pragma once

#include <functional>

// Runs one of the program's own windows modally on its model until it closes. The program
// hands in a function that builds the Qt window and runs it; tests hand in a script. An empty
// function stands for a window closed at once.
template <class Model>
using ModalWindow = std::function<void(Model&)>;

template <class Model>
void runModal(const ModalWindow<Model>& window, Model& model) {
    if (window) window(model);
}
