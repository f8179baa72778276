/*
 * Holds the Java object of one conversion and asks it afresh on every query, caching nothing;
 * SetNativeObject has to come before the first query.
 */
#include "lobby/ConvertResult.h"

#include <utility>

#include "platform/java/JavaCalls.h"

namespace Pelk::Vexlo {

namespace Java = Engine::Java;

// Replaces the object held so far, and with it the conversion being polled.
void ConvertResult::SetNativeObject(Java::JavaObject object) { nativeObj = std::move(object); }

std::int32_t ConvertResult::GetResult() const { return Java::Call<std::int32_t>(nativeObj, "getResult"); }

std::string ConvertResult::GetPath() const { return Java::Call<std::string>(nativeObj, "getPath"); }

std::string ConvertResult::GetFailedMessage() const { return Java::Call<std::string>(nativeObj, "getFailureMsg"); }

float ConvertResult::GetProgress() const { return Java::Call<float>(nativeObj, "getProgress"); }

}  // namespace Pelk::Vexlo
