#pragma once
// The registry of entity areas: each area lists its entities once, at start, so every description is
// built and known before first use (look-ups by name, the mapping check against the schema).
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace bv {

class EntityMeta;
using MetaDeEntidade = const EntityMeta& (*)();

// Builds the description of each entity of the area now. Registering an area again changes nothing.
void RegistraArea(const QString& area, std::initializer_list<MetaDeEntidade> entidades);
// The areas registered so far, in order.
QStringList AreasRegistradas();
// The entities of every registered area, in registration order.
std::vector<const EntityMeta*> EntidadesRegistradas();

} // namespace bv
