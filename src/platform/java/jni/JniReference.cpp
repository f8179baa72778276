/*
 * Ends a global reference with its last handle, by way of the table, which the shared pointer
 * keeps alive until then.
 */
#include "platform/java/jni/JniReference.h"

#include <utility>

#include "platform/java/jni/JniReferenceTable.h"

namespace Engine::Java {

JniReference::JniReference(std::shared_ptr<JniReferenceTable> table, jobject global)
    : table(std::move(table)), global(global) {}

JniReference::~JniReference() { table->Drop(*this); }

}  // namespace Engine::Java
