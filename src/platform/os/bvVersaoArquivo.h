#pragma once
// The version resource of a program file: named texts (CompanyName, FileDescription, FileVersion,
// InternalName, ProductName, ...) kept inside the executable, so that a file says what it is whatever its
// name. On this platform the resource is an ELF section ".bv_versao" holding "Name=Value" lines, put there
// by BV_RECURSO_VERSAO in the program's sources.
#include "platform/os/bvRecursoVersao.h"

#include <QMap>
#include <QString>

namespace bv::os {

// The entries of the file's version resource; empty when the file cannot be read, is no ELF file or has
// no such section.
QMap<QString, QString> LeRecursoVersao(const QString& Arquivo);

} // namespace bv::os
