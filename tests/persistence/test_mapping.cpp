/*
 * Checks how a class's declared attributes become table names, column expressions, joins, JSON
 * keys and per-dialect roles, a true dialect flag meaning PostgreSQL and a false one MySQL. The
 * tests read EntityMeta and PropertyMeta objects that come from shared entities, are filled in by
 * hand, or are built on the spot with EntityBuilder over TMalDeclarada. A successful build() keeps
 * its entity name taken for the rest of the process, so tests that build need names of their own.
 * The closing tests turn to TCacheMetaRTTI, the process-wide store of fragments, and check its
 * keys, its use from several threads and its answers after static destruction.
 */
#include "TestEntities.h"
#include "persistence/bvRTTI.h"

#include <QThread>
#include <cstdlib>
#include <unistd.h>
#include <gtest/gtest.h>

namespace test_mapping {

using namespace bv;

namespace {
// Throws on a misspelt name, so the test fails with that name instead of dereferencing null. It
// returns the stored object itself, not a copy, which is why tests can compare its address with
// what GetPropriedadePorCampo gives.
const PropertyMeta& P(const EntityMeta& m, const char* name)
{
  const PropertyMeta* p = m.FindProperty(name);
  if (!p) throw std::runtime_error(std::string("no property ") + name);
  return *p;
}
} // namespace

// One class stands for two different tables whose columns do not overlap, so each dialect must see
// its own columns and its own key only.
TEST(Mapeamento, SegundaConfiguracaoNosDoisDialetos)
{
  const EntityMeta& m = TConfig2Teste::Meta();
  EXPECT_EQ(m.QualifiedName(), "Teste.TConfig2Teste");
  EXPECT_EQ(m.GetTableName(true, true), "configuracao2");
  EXPECT_EQ(m.GetTableName(false, true), "config_empresas");
  EXPECT_FALSE(m.IsRelacionamentoPg() || m.IsRelacionamentoMy());
  // An absent join clause is a null pointer, so callers have to test for it before reading its
  // text.
  EXPECT_EQ(m.GetRelacionamentoPg(), nullptr);

  // The lists are filled in the order of Props, so the joined texts below check the declaration
  // order as well as which columns belong to each dialect.
  QStringList pgSelect, mySelect, pgKeys, myKeys, pgUpdate;
  for (const auto& p : m.Props) {
    if (p.IsCampoMapeado(true)) pgSelect << p.GetCampoSelect(true);
    if (p.IsCampoMapeado(false)) mySelect << p.GetCampoSelect(false);
    if (p.IsPK(true)) pgKeys << p.GetCampoComAlias(true, true);
    if (p.IsPK(false)) myKeys << p.GetCampoComAlias(false, true);
    // The key is mapped but fails IsCampoUpdate, so codconfiguracao appears in the select list and
    // is missing from the update list.
    if (p.IsCampoMapeado(true) && p.IsCampoUpdate(true)) pgUpdate << p.GetCampoComAlias(true, false);
  }
  EXPECT_EQ(pgSelect.join(','), "codconfiguracao,app_logo_relatorio,app_ps_pix");
  EXPECT_EQ(mySelect.join(','), "empresa_id");
  EXPECT_EQ(pgKeys.join(','), "codconfiguracao");
  EXPECT_EQ(myKeys.join(','), "empresa_id");
  EXPECT_EQ(pgUpdate.join(','), "app_logo_relatorio,app_ps_pix");
  EXPECT_TRUE(P(m, "App_Logo_Relatorio").IsFotoBytea());
  EXPECT_TRUE(P(m, "App_ps_Pix").IsNullable());
  EXPECT_EQ(P(m, "App_ps_Pix").TypeName(), "Nullable<System.Integer>");
}

TEST(Mapeamento, ColunaDeTabelaUnida)
{
  const EntityMeta& m = TEmitenteTeste::Meta();
  const PropertyMeta& uf = P(m, "UF");
  EXPECT_EQ(uf.GetCampoSelect(true), "cid.uf");
  EXPECT_EQ(uf.GetCampoSelect(false), "c.uf");
  // The first argument asks to leave generated columns out and the second picks the dialect. This
  // line is therefore PostgreSQL and the next one MySQL, both keeping generated columns; a joined
  // table's column is still refused.
  EXPECT_FALSE(uf.IsCampoInsert(false, true));
  EXPECT_FALSE(uf.IsCampoInsert(false, false));
  EXPECT_FALSE(uf.IsCampoUpdate(true));
  EXPECT_FALSE(uf.IsPK(true));
  EXPECT_EQ(m.GetTableName(true, true), "emitente e");
  EXPECT_EQ(m.GetTableName(false, true), "empresas e");
  EXPECT_EQ(m.GetTableName(true, false), "emitente");
  // The blanks at both ends belong to the expected value: they keep the join apart from the SQL
  // text it is placed between.
  EXPECT_EQ(m.GetJoin(true), " inner join cidade cid on cid.codcidade = e.codcidade ");
  EXPECT_EQ(m.GetJoin(false), " left join config_notas c on c.empresa_id = e.id ");
  // The class's own clauses, as declared.
  ASSERT_TRUE(m.IsTabela() && m.IsRelacionamentoPg() && m.IsRelacionamentoMy());
  EXPECT_EQ(m.GetTabela()->NameMy, "empresas");
  EXPECT_EQ(m.GetRelacionamentoPg()->Join, " inner join cidade cid on cid.codcidade = e.codcidade ");
  EXPECT_EQ(m.GetRelacionamentoMy()->Join, " left join config_notas c on c.empresa_id = e.id ");
  EXPECT_EQ(uf.GetNomeJson(), "uf");
}

TEST(Mapeamento, RegrasDeNomesEMarcadores)
{
  const EntityMeta& m = TEmitenteTeste::Meta();
  // An empty MySQL table alias takes the PostgreSQL one; a given one stays.
  EXPECT_EQ(P(m, "Codcidade").GetAliasTabelaMy(), "e");
  EXPECT_EQ(P(m, "UF").GetAliasTabelaMy(), "c");
  EXPECT_EQ(campo("a", "a", "t", "u").AliasMy, "u");
  // An empty MySQL name gives an empty column, no fall-back.
  EXPECT_EQ(P(m, "Codcidade").GetNomeCampoMy(), "");
  // Without Campo: its own name in both dialects, unqualified, JSON key as declared.
  const PropertyMeta& sem = P(m, "SemCampo");
  // These two getters keep the declared case of the property name, while the select expression
  // below lower-cases it to "semcampo".
  EXPECT_EQ(sem.GetNomeCampoPg(), "SemCampo");
  EXPECT_EQ(sem.GetNomeCampoMy(), "SemCampo");
  EXPECT_EQ(sem.GetCampoSelect(true), "semcampo");
  EXPECT_EQ(sem.GetNomeJson(), "SemCampo");
  EXPECT_EQ(sem.GetFormatSize(), 0);
  // Column alias.
  const PropertyMeta& total = P(m, "Total");
  EXPECT_EQ(total.GetCampoSelect(true), "e.valortotal as total");
  // The result set carries the column under its alias, so this name, not "valortotal", is the one
  // to read the value back by.
  EXPECT_EQ(total.GetNomeResultado(true), "total");
  EXPECT_EQ(total.GetCampoComAlias(true, true), "e.valortotal");
  EXPECT_EQ(total.GetCampoComAlias(true, false), "valortotal");
  EXPECT_EQ(total.GetNomeJson(), "total");
  EXPECT_EQ(m.GetPropriedadePorCampo("TOTAL"), &total);
  // Once a column alias is declared it replaces the column name in this lookup: "TOTAL" finds the
  // property in any case, "valortotal" finds nothing.
  EXPECT_EQ(m.GetPropriedadePorCampo("valortotal"), nullptr);
  EXPECT_EQ(m.GetPropriedadePorCampo("CODEMITENTE"), &P(m, "Codemitente"));
  EXPECT_EQ(m.GetPropriedadePorCampo("semcampo"), &sem);
  // PK together with CampoJoin: no key, not updated.
  EXPECT_FALSE(P(m, "Codcidade").IsPK(true));
  EXPECT_FALSE(P(m, "Codcidade").IsCampoUpdate(true));
  // AutoInc kept or dropped from inserts.
  EXPECT_TRUE(P(m, "Codemitente").IsCampoInsert(false, false));
  // Codemitente is generated in MySQL only, so asking to leave generated columns out drops it
  // there and keeps it for PostgreSQL.
  EXPECT_FALSE(P(m, "Codemitente").IsCampoInsert(true, false));
  EXPECT_TRUE(P(m, "Codemitente").IsCampoInsert(true, true));
  // JSON names: blanks are empty, a given one is trimmed and keeps its case.
  EXPECT_EQ(P(m, "Referencia").GetNomeJson(), "referencia");
  EXPECT_EQ(P(m, "Observacao").GetNomeJson(), "Nota");
}

// Each marker, alone and in the pairs that meet, acts in its own dialect only.
TEST(Mapeamento, MarcadoresNoSeuDialeto)
{
  // Per dialect: ignored, foreign key, key, mapped, inserted (generated columns kept), inserted (generated
  // columns left out), updated.
  struct Dialeto {
    // The constants below fill these flags by position, so a flag added or moved here must be
    // added or moved in each of them.
    bool ign, fk, pk, map, ins, insSemAuto, upd;
  };
  // The baseline of a plain column. Most rows expect it in the dialect their marker does not name,
  // which proves that the marker stays out of the other side.
  constexpr Dialeto livre{false, false, false, true, true, true, true};
  // A key is written on insert but never on update, since the update finds its row by it.
  constexpr Dialeto chave{false, false, true, true, true, true, false};
  constexpr Dialeto estrangeira{false, true, false, true, true, true, true};
  // Ignoring beats the other markers: a key that is also ignored in the same dialect no longer
  // counts as a key there.
  constexpr Dialeto ignorada{true, false, false, false, false, false, false};
  // Differs from a plain column in one flag only: it leaves the insert when generated columns are
  // to be left out, yet can still be updated.
  constexpr Dialeto gerada{false, false, false, true, true, false, true};
  // A joined table's column can be read but not written, and a key marker on it has no effect in
  // that dialect.
  constexpr Dialeto unida{false, false, false, true, false, false, false};
  const struct {
    const char* caso;
    Marker marcadores;
    Dialeto pg, my;
  } casos[] = {
      {"none", NoMarker, livre, livre},
      {"PKPg", PKPg, chave, livre},
      {"PKMy", PKMy, livre, chave},
      {"FKPg", FKPg, estrangeira, livre},
      {"FKMy", FKMy, livre, estrangeira},
      {"IgnorePg", IgnorePg, ignorada, livre},
      {"IgnoreMy", IgnoreMy, livre, ignorada},
      {"AutoIncPG", AutoIncPG, gerada, livre},
      {"AutoIncMy", AutoIncMy, livre, gerada},
      {"CampoJoinPg", CampoJoinPg, unida, livre},
      {"CampoJoinMy", CampoJoinMy, livre, unida},
      {"PKPg ignored", PKPg | IgnorePg, ignorada, livre},
      {"PKMy ignored", PKMy | IgnoreMy, livre, ignorada},
      {"PKPg of a joined table", PKPg | CampoJoinPg, unida, livre},
      {"PKMy of a joined table", PKMy | CampoJoinMy, livre, unida},
      {"PKPg, absent in MySQL", PKPg | IgnoreMy, chave, ignorada},
      {"PKMy, absent in PostgreSQL", PKMy | IgnorePg, ignorada, chave},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    PropertyMeta p;
    p.Name = "Codigo";
    // Both dialects get the same column name, so any difference between the two passes of the loop
    // can come only from the markers.
    p.campo = campo("codigo", "codigo");
    p.markers = k.marcadores;
    for (const bool pg : {true, false}) {
      SCOPED_TRACE(pg ? "PostgreSQL" : "MySQL");
      const Dialeto& d = pg ? k.pg : k.my;
      EXPECT_EQ(p.IsIgnore(pg), d.ign);
      EXPECT_EQ(p.IsFK(pg), d.fk);
      EXPECT_EQ(p.IsPK(pg), d.pk);
      EXPECT_EQ(p.IsCampoMapeado(pg), d.map);
      EXPECT_EQ(p.IsCampoInsert(false, pg), d.ins);
      EXPECT_EQ(p.IsCampoInsert(true, pg), d.insSemAuto);
      EXPECT_EQ(p.IsCampoUpdate(pg), d.upd);
    }
  }
}

// HasAttribute of a marker, checked against GetAttribute of it.
template <Marker M>
bool TemMarcador(const PropertyMeta& p)
{
  // A marker has no fields, so it comes back by value in an optional, unlike Campo or FormatField,
  // which come back as pointers.
  const std::optional<Marker> a = p.GetAttribute<M>();
  EXPECT_EQ(a.has_value(), p.HasAttribute<M>()) << MarkerName(M);
  // The check above does not stop the test when it fails, so the optional is tested again before
  // it is dereferenced.
  if (a) EXPECT_EQ(*a, M);
  return p.HasAttribute<M>();
}

// Each named test answers for its own marker only, as HasAttribute of that marker does; the 8-bit reading
// follows its dialect's marker.
TEST(Mapeamento, CadaTesteNomeadoLeSeuMarcador)
{
  using Teste = bool (PropertyMeta::*)() const;
  const struct {
    Marker marcador;
    Teste teste;
    // The marker is a template argument and must be known at compile time, so each row carries a
    // pointer to its own instantiation of TemMarcador.
    bool (*tem)(const PropertyMeta&);
  } nomeados[] = {
      {PKPg, &PropertyMeta::IsPKPg, &TemMarcador<PKPg>},
      {PKMy, &PropertyMeta::IsPKMy, &TemMarcador<PKMy>},
      {FKPg, &PropertyMeta::IsFKPg, &TemMarcador<FKPg>},
      {FKMy, &PropertyMeta::IsFKMy, &TemMarcador<FKMy>},
      {IgnorePg, &PropertyMeta::IsIgnorePg, &TemMarcador<IgnorePg>},
      {IgnoreMy, &PropertyMeta::IsIgnoreMy, &TemMarcador<IgnoreMy>},
      {AutoIncPG, &PropertyMeta::IsAutoIncPG, &TemMarcador<AutoIncPG>},
      {AutoIncMy, &PropertyMeta::IsAutoIncMy, &TemMarcador<AutoIncMy>},
      {CampoJoinPg, &PropertyMeta::IsCampoJoinPg, &TemMarcador<CampoJoinPg>},
      {CampoJoinMy, &PropertyMeta::IsCampoJoinMy, &TemMarcador<CampoJoinMy>},
      {VazioNull, &PropertyMeta::IsVazioNull, &TemMarcador<VazioNull>},
      {DoubleZeroNull, &PropertyMeta::IsDoubleZeroNull, &TemMarcador<DoubleZeroNull>},
      {BooleanFalseNull, &PropertyMeta::IsBooleanFalseNull, &TemMarcador<BooleanFalseNull>},
      {FotoBytea, &PropertyMeta::IsFotoBytea, &TemMarcador<FotoBytea>},
      {PfxPg, &PropertyMeta::IsPfxPg, &TemMarcador<PfxPg>},
      {PfxMy, &PropertyMeta::IsPfxMy, &TemMarcador<PfxMy>},
  };
  // Each marker is set alone and then read by all the named tests, 16 by 16. Two markers sharing a
  // bit, or a test reading its neighbour's marker, would show as a true away from the matching
  // pair.
  for (const auto& posto : nomeados) {
    SCOPED_TRACE(MarkerName(posto.marcador));
    PropertyMeta p;
    p.Name = "Codigo";
    p.markers = posto.marcador;
    // Markers alone do not make a property a declared column; only a Campo does.
    EXPECT_FALSE(p.IsCampo());
    for (const auto& lido : nomeados) {
      EXPECT_EQ((p.*lido.teste)(), lido.marcador == posto.marcador) << MarkerName(lido.marcador);
      EXPECT_EQ(lido.tem(p), lido.marcador == posto.marcador) << MarkerName(lido.marcador);
    }
    EXPECT_EQ(p.IsPfx(true), posto.marcador == PfxPg);
    EXPECT_EQ(p.IsPfx(false), posto.marcador == PfxMy);
  }
  PropertyMeta c;
  // The empty MySQL name does not matter here: IsCampo reports that the attribute was declared,
  // not that both names are filled in.
  c.campo = campo("codigo", "");
  EXPECT_TRUE(c.IsCampo());
}

// Every name of a property in both dialects: the column, the table alias, the column alias, the select
// expression, the qualified and bare names, the result-set name and the JSON key.
TEST(Mapeamento, NomesNosDoisDialetos)
{
  // The texts come in PostgreSQL and MySQL pairs, with one JSON key at the end. With the alias
  // "Soma", ValorTotal is selected as "e.valortotal as soma", is qualified as "e.valortotal"
  // without the alias, and is named "soma" in both the result set and the JSON.
  const struct {
    const char* caso;
    Campo c;
    const char* apelido; // AliasCampo, null: none
    const char *nomePg, *nomeMy, *tabPg, *tabMy, *selPg, *selMy, *qualPg, *qualMy, *resPg, *resMy, *json;
  } casos[] = {
      {"names differ by dialect", campo("ValorTotal", "VALOR_TOT", "E"), nullptr, "valortotal", "valor_tot", "e",
       "e", "e.valortotal", "e.valor_tot", "e.valortotal", "e.valor_tot", "valortotal", "valor_tot",
       "valortotal"},
      {"column alias", campo("ValorTotal", "VALOR_TOT", "E"), "Soma", "valortotal", "valor_tot", "e", "e",
       "e.valortotal as soma", "e.valor_tot as soma", "e.valortotal", "e.valor_tot", "soma", "soma", "soma"},
      {"a joined table's alias per dialect", campo("uf", "UF", "cid", "c"), nullptr, "uf", "uf", "cid", "c",
       "cid.uf", "c.uf", "cid.uf", "c.uf", "uf", "uf", "uf"},
      {"no table alias", campo("Nome", "nome_cli"), nullptr, "nome", "nome_cli", "", "", "nome", "nome_cli",
       "nome", "nome_cli", "nome", "nome_cli", "nome"},
      {"its own JSON key, trimmed", campo("Nome", "nome_cli", "", "", "  NomeCliente "), "Rotulo", "nome",
       "nome_cli", "", "", "nome as rotulo", "nome_cli as rotulo", "nome", "nome_cli", "rotulo", "rotulo",
       "NomeCliente"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    PropertyMeta p;
    p.Name = "Propriedade";
    p.campo = k.c;
    // A null pointer leaves the attribute undeclared, which is not the same as declaring an alias
    // with an empty text.
    if (k.apelido) p.aliasCampo = aliasCampo(k.apelido);
    EXPECT_EQ(p.GetNomeCampoPg(), k.nomePg);
    EXPECT_EQ(p.GetNomeCampoMy(), k.nomeMy);
    EXPECT_EQ(p.GetAliasTabelaPg(), k.tabPg);
    EXPECT_EQ(p.GetAliasTabelaMy(), k.tabMy);
    EXPECT_EQ(p.GetCampoSelect(true), k.selPg);
    EXPECT_EQ(p.GetCampoSelect(false), k.selMy);
    EXPECT_EQ(p.GetCampoComAlias(true, true), k.qualPg);
    EXPECT_EQ(p.GetCampoComAlias(false, true), k.qualMy);
    // Without the table alias the expression must equal the bare column name, so the same expected
    // text serves both checks.
    EXPECT_EQ(p.GetCampoComAlias(true, false), k.nomePg);
    EXPECT_EQ(p.GetCampoComAlias(false, false), k.nomeMy);
    EXPECT_EQ(p.GetNomeResultado(true), k.resPg);
    EXPECT_EQ(p.GetNomeResultado(false), k.resMy);
    // The JSON key is the one given in Campo, trimmed and with its case kept; failing that, the
    // lower-cased column alias; failing that, the lower-cased PostgreSQL column. The last row has
    // both of the first two, and "NomeCliente" wins over "rotulo".
    EXPECT_EQ(p.GetNomeJson(), k.json);
  }
}

TEST(Mapeamento, FormatField)
{
  // The size counts all the digits and the precision those after the point: 10 and 4 give 10 - 4 =
  // 6 zeros, the point, then 4 zeros.
  EXPECT_EQ(formatField(10, 4).GetNumericMask(), "000000.0000");
  // Each overload fills only its own fields and leaves the others empty or 0, so a mask never
  // brings a size with it, nor a size a mask.
  const FormatField tamanho = formatField(10, 4);
  EXPECT_TRUE(tamanho.MaxSize == 10 && tamanho.Precision == 4 && tamanho.Mask.isEmpty() && tamanho.MinSize == 0);
  const FormatField mascara = formatField(QStringLiteral("99.999"));
  EXPECT_TRUE(mascara.Mask == "99.999" && mascara.MaxSize == 0 && mascara.Precision == 0 && mascara.MinSize == 0);
  // A list of sizes is kept as its bounds: 3, 7 and 12 give a minimum of 3 and a maximum of 12,
  // and the 7 shows in neither.
  const FormatField r = formatField(QList<int>{3, 7, 12});
  EXPECT_EQ(r.MinSize, 3);
  EXPECT_EQ(r.MaxSize, 12);
  const PropertyMeta& peso = P(TTodosTipos::Meta(), "Peso");
  EXPECT_EQ(peso.GetFormatSize(), 15);
  EXPECT_EQ(peso.GetFormatPrecision(), 3);
}

TEST(Mapeamento, RegistroPorNomeQualificado)
{
  // Called first so that the entity has been described before it is looked up by name.
  TTodosTipos::Meta();
  EXPECT_EQ(EntityMeta::FindByName("Teste.TTodosTipos"), &TTodosTipos::Meta());
  EXPECT_EQ(EntityMeta::FindByName("Teste.Nada"), nullptr);
  EXPECT_EQ(P(TTodosTipos::Meta(), "Itens").TypeName(), "TObjectList<Teste.TItemTeste>");
}

namespace {
// Supplies one member of each kind that the builder's checks tell apart: integer, text, double and
// Boolean. The order of the members matters, because describing B before A is itself one of the
// errors tested.
class TMalDeclarada final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t A = 0;
  QString B;
  double C = 0;
  bool D = false;
};
const EntityMeta& TMalDeclarada::Meta()
{
  // The static reference makes the build run once; running it again under the same name would be
  // refused.
  static const EntityMeta& m = entity<TMalDeclarada>("Teste.TMalDeclarada").build();
  return m;
}

// Turns a failed build into its message and a successful one into an empty text. Only the
// library's Exception is caught, so any other exception escapes and fails the test.
QString BuildError(const std::function<void()>& f)
{
  try {
    f();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}
} // namespace

TEST(Mapeamento, DeclaracoesErradasFalhamAoMontar)
{
  using B = EntityBuilder<TMalDeclarada>;
  // Every row reuses the name T.X, which works because a build that fails does not take the name.
  // A row that succeeded by mistake would make later ones fail with the duplicate-name message.
  struct Caso {
    const char* nome;
    std::function<void()> montar;
    const char* trecho;
  } casos[] = {
      {"fora de ordem", [] { B("T.X").prop<&TMalDeclarada::B>("B").prop<&TMalDeclarada::A>("A").build(); },
       "fora da ordem"},
      {"nome repetido", [] { B("T.X").prop<&TMalDeclarada::A>("A").prop<&TMalDeclarada::B>("a").build(); },
       "declarada duas vezes"},
      {"FK em texto", [] { B("T.X").prop<&TMalDeclarada::B>("B", FKPg).build(); }, "FKPg"},
      {"VazioNull em inteiro", [] { B("T.X").prop<&TMalDeclarada::A>("A", VazioNull).build(); }, "VazioNull"},
      {"DoubleZeroNull em Boolean", [] { B("T.X").prop<&TMalDeclarada::D>("D", DoubleZeroNull).build(); },
       "DoubleZeroNull"},
      {"BooleanFalseNull em double", [] { B("T.X").prop<&TMalDeclarada::C>("C", BooleanFalseNull).build(); },
       "BooleanFalseNull"},
      {"FotoBytea em double", [] { B("T.X").prop<&TMalDeclarada::C>("C", FotoBytea).build(); }, "FotoBytea"},
      // A picture holds its bytes, never a text.
      {"FotoBytea em texto", [] { B("T.X").prop<&TMalDeclarada::B>("B", FotoBytea).build(); }, "FotoBytea"},
      {"fora de ordem na forma curta", [] { B("T.X").prop(BV_MEMBRO(B)).prop(BV_MEMBRO(A)).build(); },
       "fora da ordem"},
      {"FormatField em Boolean", [] { B("T.X").prop<&TMalDeclarada::D>("D", formatField(1, 0)).build(); },
       "FormatField"},
  };
  for (const auto& c : casos) {
    const QString err = BuildError(c.montar);
    EXPECT_TRUE(err.contains(c.trecho)) << c.nome << ": " << err.toStdString();
    // The message must name the entity being described, as that is what leads a developer to the
    // wrong declaration.
    EXPECT_TRUE(err.contains("T.X")) << c.nome;
  }
  // The counterpart of the errors above: a foreign key on an integer is accepted. It also leaves
  // T.OK registered, which the next check depends on, so the two must stay in this order.
  EXPECT_TRUE(BuildError([] {
                B("T.OK").prop<&TMalDeclarada::A>("A", FKPg).prop<&TMalDeclarada::C>("C").build();
              }).isEmpty());
  // A second description under a name already taken would share its cached fragments.
  EXPECT_TRUE(BuildError([] { B("T.OK").build(); }).contains(QString::fromUtf8("já registrado")));
}

TEST(Mapeamento, FormatoEApelidoSemCampoSaoIgnorados)
{
  // Without Campo a property's format and column alias count for nothing.
  const EntityMeta& m = EntityBuilder<TMalDeclarada>("T.SemCampo")
                            .prop<&TMalDeclarada::B>("B", formatField(10, 2), aliasCampo("Total"))
                            .build();
  const PropertyMeta& b = P(m, "B");
  EXPECT_EQ(b.GetFormatSize(), 0);
  EXPECT_EQ(b.GetFormatPrecision(), 0);
  // The alias given to the builder is dropped, so the select expression and the result name both
  // fall back to the property name in lower case, and a lookup by "total" finds nothing.
  EXPECT_EQ(b.GetAliasCampo(), "");
  EXPECT_EQ(b.GetCampoSelect(true), "b");
  EXPECT_EQ(b.GetNomeResultado(false), "b");
  EXPECT_EQ(m.GetPropriedadePorCampo("total"), nullptr);
}

// The attributes with fields, each found by its class as declared on the property, none where absent.
TEST(Mapeamento, AtributosDaPropriedadePorClasse)
{
  const PropertyMeta& uf = P(TEmitenteTeste::Meta(), "UF");
  ASSERT_NE(uf.GetAttribute<Campo>(), nullptr);
  // The pointer leads to the attribute held inside the property, not to a copy, so it is valid
  // only as long as the property is.
  EXPECT_EQ(uf.GetAttribute<Campo>(), &*uf.campo);
  // The attribute keeps the text as declared, "UF"; lower-casing happens in the name getters,
  // which give "c.uf" for the same column.
  EXPECT_EQ(uf.GetAttribute<Campo>()->NameMy, "UF");
  EXPECT_EQ(uf.GetAttribute<Campo>()->AliasMy, "c");
  EXPECT_TRUE(uf.HasAttribute<Campo>() && uf.IsCampo());
  EXPECT_EQ(uf.GetAttribute<AliasCampo>(), nullptr);
  EXPECT_EQ(uf.GetAttribute<FormatField>(), nullptr);
  EXPECT_FALSE(uf.HasAttribute<AliasCampo>() || uf.HasAttribute<FormatField>());
  EXPECT_TRUE(uf.HasAttribute<CampoJoinPg>() && uf.HasAttribute<CampoJoinMy>());

  const PropertyMeta& peso = P(TTodosTipos::Meta(), "Peso");
  ASSERT_NE(peso.GetAttribute<FormatField>(), nullptr);
  EXPECT_EQ(peso.GetAttribute<FormatField>()->MaxSize, 15);
  EXPECT_EQ(peso.GetAttribute<FormatField>()->Precision, 3);

  const EntityMeta& m = EntityBuilder<TMalDeclarada>("T.ComApelido")
                            .prop<&TMalDeclarada::B>("B", campo("b", "b"), aliasCampo("Total"))
                            .build();
  const PropertyMeta& b = P(m, "B");
  ASSERT_TRUE(b.HasAttribute<AliasCampo>());
  // Here the property has a Campo, so its alias is kept, and in the case it was declared with.
  EXPECT_EQ(b.GetAttribute<AliasCampo>()->Alias, "Total");
  EXPECT_FALSE(b.HasAttribute<FormatField>());

  PropertyMeta nada;
  nada.Name = "Codigo";
  EXPECT_EQ(nada.GetAttribute<Campo>(), nullptr);
  EXPECT_FALSE(nada.HasAttribute<Campo>() || nada.IsCampo());
}

TEST(Mapeamento, PropriedadePorCampoDevolveAPrimeiraDeclarada)
{
  // B answers to "cod" by its column alias, A by its column name: the first declared wins, whatever the case.
  const EntityMeta& m = EntityBuilder<TMalDeclarada>("T.MesmoNome")
                            .prop<&TMalDeclarada::A>("A", campo("Cod", "cod"))
                            .prop<&TMalDeclarada::B>("B", campo("descricao", "descricao"), aliasCampo("COD"))
                            .prop<&TMalDeclarada::C>("C", campo("descricao", "descricao"))
                            .build();
  EXPECT_EQ(m.GetPropriedadePorCampo("cod"), &P(m, "A"));
  EXPECT_EQ(m.GetPropriedadePorCampo("COD"), &P(m, "A"));
  // B is declared before C with the same column, but its alias "COD" has taken the place of that
  // column name in the lookup, so C is the one found.
  EXPECT_EQ(m.GetPropriedadePorCampo("Descricao"), &P(m, "C"));
}

// Columns a table has only in MySQL (no PostgreSQL name) are written to JSON and found by their MySQL
// name, so two of them never share an empty key.
TEST(Mapeamento, ColunaSoDoMySQLUsaONomeDoMySQL)
{
  const EntityMeta& m = EntityBuilder<TMalDeclarada>("T.SoMySQL")
                            .prop<&TMalDeclarada::A>("A", campo("", "Created_at", "m"), IgnorePg)
                            .prop<&TMalDeclarada::B>("B", campo("", "status", "m"), IgnorePg)
                            .build();
  EXPECT_EQ(P(m, "A").GetNomeJson(), "created_at");
  EXPECT_EQ(P(m, "B").GetNomeJson(), "status");
  EXPECT_EQ(m.GetPropriedadePorCampo("CREATED_AT"), &P(m, "A"));
  EXPECT_EQ(m.GetPropriedadePorCampo("status"), &P(m, "B"));
  // Both properties have an empty PostgreSQL name, yet an empty search must not match either of
  // them.
  EXPECT_EQ(m.GetPropriedadePorCampo(""), nullptr);
}

// Class level: names and join lower-cased, the alias only where asked, nothing without the declarations.
TEST(Mapeamento, TabelaEJuncaoDaClasse)
{
  // The table takes one name per dialect and a single alias for both. Only the MySQL join is
  // declared, so the PostgreSQL one must come back empty and not borrow its text.
  const EntityMeta& com = EntityBuilder<TMalDeclarada>("T.ComTabela")
                              .tabela("Cliente", "CLIENTES", "C")
                              .relacionamentoMy(" LEFT JOIN Rota R ON R.id = C.rota_id ")
                              .prop<&TMalDeclarada::A>("A", campo("a", "a", "c"))
                              .build();
  EXPECT_EQ(com.GetTableName(true, true), "cliente c");
  EXPECT_EQ(com.GetTableName(false, true), "clientes c");
  EXPECT_EQ(com.GetTableName(true, false), "cliente");
  EXPECT_EQ(com.GetTableName(false, false), "clientes");
  // The whole clause is lower-cased, keywords and identifiers alike: "R.id" becomes "r.id", in
  // step with the lower-cased table alias it refers to.
  EXPECT_EQ(com.GetJoin(false), " left join rota r on r.id = c.rota_id ");
  EXPECT_EQ(com.GetJoin(true), "") << "no PostgreSQL join declared";
  const EntityMeta& sem =
      EntityBuilder<TMalDeclarada>("T.SemTabela").prop<&TMalDeclarada::A>("A", campo("a", "a")).build();
  // Without a table declaration the getters give empty texts and do not throw, so a caller that
  // needs a table must check IsTabela first.
  EXPECT_FALSE(sem.IsTabela());
  EXPECT_EQ(sem.GetTableName(true, true), "");
  EXPECT_EQ(sem.GetTableName(false, false), "");
  EXPECT_EQ(sem.GetJoin(true), "");
  EXPECT_EQ(sem.GetJoin(false), "");
}

namespace {
// A plain bool needs no destructor, so it can still be read once the static objects are gone. Only
// the death test sets it, in its child process.
bool gConsultaNoFim = false;
// Runs after every static destructor of the program: the cache has ended by then.
__attribute__((destructor)) void ConsultaDepoisDoFim()
{
  // Keeps ordinary runs of the test program out of this check, so their exit code is left alone.
  if (!gConsultaNoFim) return;
  QString v = "lixo";
  // This key was stored while the program was still running, so finding it now would mean reading
  // a cache that has already been destroyed. The miss must also clear the text that was put in v.
  const bool achou = TCacheMetaRTTI::Obter("Teste|True|Fim", v);
  TCacheMetaRTTI::Guardar("Teste|True|Fim", "x");
  // The process is already exiting, so _exit is used to end it at once with a chosen code: 42 only
  // if the lookup missed and v was emptied.
  _exit(!achou && v.isEmpty() ? 42 : 1);
}
} // namespace

TEST(CacheMetaRTTI, ConsultaDepoisDoFimDoProgramaNaoAcha)
{
  // This style starts the test program afresh for the child instead of going on from a fork, so
  // threads of the parent cannot disturb it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child stores the key, makes sure it can be read (exit code 2 if not), raises the flag and
  // calls std::exit(0). The static destructors run next, then ConsultaDepoisDoFim, which replaces
  // the 0 with 42. An exit code of 0 would mean that the late check never ran.
  EXPECT_EXIT(
      {
        TCacheMetaRTTI::Guardar("Teste|True|Fim", "guardado");
        QString v;
        if (!TCacheMetaRTTI::Obter("Teste|True|Fim", v)) _exit(2);
        gConsultaNoFim = true;
        std::exit(0);
      },
      testing::ExitedWithCode(42), "");
}

TEST(CacheMetaRTTI, ChavesEConcorrencia)
{
  const QString k = TCacheMetaRTTI::Chave("DTO.Configuracao2.TConfiguracao2", true, "FieldsSelect");
  EXPECT_EQ(k, "DTO.Configuracao2.TConfiguracao2|True|FieldsSelect");
  QString v = "lixo";
  // A miss returns false and also empties the output, so a caller cannot go on with a text left
  // over from before.
  EXPECT_FALSE(TCacheMetaRTTI::Obter(k + "x", v));
  EXPECT_TRUE(v.isEmpty());
  TCacheMetaRTTI::Guardar(k, "a, b");
  // Storing under an existing key replaces the value, which the next read confirms.
  TCacheMetaRTTI::Guardar(k, "codconfiguracao, app_ps_pix");
  EXPECT_TRUE(TCacheMetaRTTI::Obter(k, v));
  EXPECT_EQ(v, "codconfiguracao, app_ps_pix");
  EXPECT_FALSE(TCacheMetaRTTI::Obter(k.toLower(), v)); // keys are case-sensitive

  std::vector<std::unique_ptr<QThread>> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back(QThread::create([t] {
      for (int i = 0; i < 2000; ++i) {
        // Each thread has 50 keys of its own and writes each one 40 times in its 2000 rounds. The
        // threads therefore compete for the cache itself and never for an entry, so a missing or
        // different value is certainly an error.
        const QString key = QString("T%1|False|K%2").arg(t).arg(i % 50);
        TCacheMetaRTTI::Guardar(key, key);
        QString got;
        if (!TCacheMetaRTTI::Obter(key, got) || got != key) std::abort();
      }
    }));
  for (auto& th : threads)
    th->start();
  // Each thread must have finished before its QThread is destroyed with the vector; destroying one
  // that is still running ends the program.
  for (auto& th : threads)
    th->wait();
  // The last key of the last thread, since i % 50 reaches 49: what a worker stored must be visible
  // to the main thread afterwards.
  EXPECT_TRUE(TCacheMetaRTTI::Obter("T3|False|K49", v));
}

} // namespace test_mapping
