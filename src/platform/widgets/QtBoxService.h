#pragma once

#include "platform/boxes.h"

// Message and input boxes on Qt's standard dialogs; every text is shown as plain text.
class QtBoxService : public BoxService {
public:
    BoxResult message(const BoxRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
};
