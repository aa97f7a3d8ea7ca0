#pragma once
// Base of every object a Variant or Dictionary can hold. Objects are shared: a Variant keeps a
// std::shared_ptr<fw::Object>, copying the Variant shares the object, and Variant equality of objects is identity.

namespace fw {

class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;
};

}  // namespace fw
