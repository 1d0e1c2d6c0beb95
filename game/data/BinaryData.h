#pragma once

namespace Okv::BinaryData {

// Base of every save root that BinaryDataManager can create.
class BinaryData {
public:
    virtual ~BinaryData() = default;
    // Fills a freshly made root with its default records.
    virtual void SetupDefault() = 0;
};

}  // namespace Okv::BinaryData
