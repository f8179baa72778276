#pragma once

#include <jni.h>

#include <memory>

#include "platform/java/JavaReference.h"

namespace Engine::Java {

class JniReferenceTable;

// One JNI global reference of an environment's, shared by the handles of a class or an object.
// Made by JniReferenceTable::Keep; the last handle to go hands it back to the table.
class JniReference final : public JavaReference {
 public:
  ~JniReference() override;
  JniReference(const JniReference&) = delete;
  JniReference& operator=(const JniReference&) = delete;

  // Null once the table is closed.
  jobject Get() const { return global; }

 private:
  friend class JniReferenceTable;
  JniReference(std::shared_ptr<JniReferenceTable> table, jobject global);

  std::shared_ptr<JniReferenceTable> table;
  jobject global;
  // The table's list of the references it holds.
  JniReference* previous = nullptr;
  JniReference* next = nullptr;
};

}  // namespace Engine::Java
