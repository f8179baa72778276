/*
 * Converts text in both directions by way of ModifiedUtf8, skipping the conversion when IsPlain
 * finds that the bytes are the same in both encodings.
 */
#include "platform/java/jni/JniText.h"

#include "platform/java/jni/JniError.h"
#include "platform/java/jni/ModifiedUtf8.h"

namespace Engine::Java {

jstring JniText::NewString(JNIEnv& env, const std::string& text) {
  const jstring made = ModifiedUtf8::IsPlain(text) ? env.NewStringUTF(text.c_str())
                                                   : env.NewStringUTF(ModifiedUtf8::FromUtf8(text).c_str());
  JniError::ThrowPending(env, [] { return std::string("making a Java string"); });
  return made;
}

std::string JniText::Read(JNIEnv& env, jstring text) {
  if (!text) return {};
  // Two lengths are needed: GetStringUTFRegion takes its range in UTF-16 units, while the buffer
  // is sized in encoded bytes; é is one unit but two bytes.
  const jsize units = env.GetStringLength(text);
  const jsize bytes = env.GetStringUTFLength(text);
  // One byte more for the terminator that some VMs write.
  std::string modified(static_cast<std::size_t>(bytes) + 1, '\0');
  env.GetStringUTFRegion(text, 0, units, modified.data());
  modified.resize(static_cast<std::size_t>(bytes));
  return ModifiedUtf8::IsPlain(modified) ? modified : ModifiedUtf8::ToUtf8(modified);
}

}  // namespace Engine::Java
