# Property rows, values and their display conversions.
list(APPEND BV_MODEL_SOURCES
  property/CPropItem.cpp
  property/CPropItemList.cpp
  property/CPropValue.cpp
  property/DisplayText.cpp)
