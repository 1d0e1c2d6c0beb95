#pragma once
#include <string>
#include <vector>

// A list of AdMob ad unit ids tried one after another, from the last towards the first.
class AdmobIdChain {
public:
    int currentIndex = 0;
    float reloadDelayed = 1;  // seconds before the next id is tried after a failure
    std::vector<std::string> ids;

    // Starts at the last id.
    AdmobIdChain(std::vector<std::string> ids, float reloadDelayed = 1);
    // A chain of one id.
    explicit AdmobIdChain(std::string id);

    // The id to use next; empty for a chain without ids.
    std::string GetId() const;
    void Next();
    bool IsBottom() const;
    void Reset();
};
