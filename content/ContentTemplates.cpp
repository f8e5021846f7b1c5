#include "content/ContentTemplates.h"

#include "content/templates/SoundManagerTemplate.h"

namespace Content {

void ContentTemplates::RegisterAll() { SoundManagerTemplate::Register(); }

}  // namespace Content
