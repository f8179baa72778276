/*
 * Supplies the shared centre and the untyped end of subscribing, where prepared holders are filed
 * by record type.
 */
#include "framework/events/EventCentre.h"

namespace PelkGame::Framework {

EventCentre& EventCentre::Instance() {
  static EventCentre instance;
  return instance;
}

void EventCentre::AddListener(std::type_index t, std::shared_ptr<Holder> holder) {
  auto& holders = dic[t];
  // Compares holder pointers, not listeners, so two holders made from equal listeners both stay.
  if (std::find(holders.begin(), holders.end(), holder) == holders.end()) {
    holders.push_back(std::move(holder));
  }
}

}  // namespace PelkGame::Framework
