#pragma once
// The registry of entity areas: each area lists its entities once, at start, so every entity is known
// (the look-up by name, the mapping check against the schema). A description is built at its first use,
// not at registration: the start need not wait for hundreds of them.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace bv {

class EntityMeta;
using MetaDeEntidade = const EntityMeta& (*)();

// Lists the entities of the area. Registering an area again changes nothing.
void RegistraArea(const QString& area, std::initializer_list<MetaDeEntidade> entidades);
// The areas registered so far, in order.
QStringList AreasRegistradas();
// The entities of every registered area, in registration order; those not built yet are built now.
std::vector<const EntityMeta*> EntidadesRegistradas();

} // namespace bv
