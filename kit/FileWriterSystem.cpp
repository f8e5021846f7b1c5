/*
 * Ties the delivery of finished transfers to the start of each frame.
 */
#include "kit/FileWriterSystem.h"

#include "kit/FileWriter.h"

namespace Tavrel {

void FileWriterSystem::BeginFrame() { FileWriter::DeliverCompletions(); }

}  // namespace Tavrel
