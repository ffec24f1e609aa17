// localtime_r, not localtime: the screenshot writer and the loader that sets
// damaged files aside may stamp names on two threads at once.
#include "files/TimeStamp.h"

namespace kestrava {

std::string localTimeStamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(text, length);
}

} // namespace kestrava
