#pragma once
#include "platform/rtl/Exceptions.h"

namespace kit {

// Base error of the component layer: a message the operator may read.
class EKitException : public bv::Exception {
public:
  using bv::Exception::Exception;
};

// Errors of the fiscal-document (DF-e) components.
class EKitDFeException : public EKitException {
public:
  using EKitException::EKitException;
};

// The NF-e component's own rules (its document list and its layouts raise it).
class EKitNFeException : public EKitDFeException {
public:
  using EKitDFeException::EKitDFeException;
};

// Errors of the XML DOM: a document that cannot be read, an attribute or namespace that cannot be added.
class EKitXmlException : public EKitException {
public:
  using EKitException::EKitException;
};

// An index outside 0 to Count-1 of an object list.
class EKitListError : public EKitException {
public:
  using EKitException::EKitException;
};

} // namespace kit
