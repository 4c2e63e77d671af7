#pragma once

#include <functional>

class QObject;

// Runs `work` on `context`'s thread after the repaints already asked for: it is posted with
// the low priority of Qt's update requests, which are handled in the order they were posted.
// Input that arrives later waits for it.
void RunAfterRepaint(QObject* context, const std::function<void()>& work);
