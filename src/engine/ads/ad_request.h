// One ad request: what an ad's load sends to the network, made with a builder.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AdRequest {
public:
    /// The test device id of emulators and simulators.
    static constexpr std::string_view TestDeviceSimulator = "SIMULATOR";

    class Builder {
    public:
        /// Requests from this device are test requests: they never count as real impressions.
        Builder& addTestDevice(std::string deviceId) {
            testDevices_.push_back(std::move(deviceId));
            return *this;
        }
        AdRequest build() const { return AdRequest(testDevices_); }

    private:
        std::vector<std::string> testDevices_;
    };

    /// A plain request, with no test devices.
    AdRequest() = default;

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    bool isTestRequest() const { return !testDevices_.empty(); }

private:
    explicit AdRequest(std::vector<std::string> testDevices) : testDevices_(std::move(testDevices)) {}

    std::vector<std::string> testDevices_;
};

} // namespace engine
