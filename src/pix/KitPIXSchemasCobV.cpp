/*
 * Implements charges with a due date: calendar, discounts, value group, the request with its
 * revision, and the answer. Every class passes the same TKitJson on to its nested groups, and the
 * derived ones call their base first when writing and reading. Due dates and discount dates are
 * cut to whole days both when set and when read. Request and revision can also be loaded from INI
 * text by one shared routine, which replaces the simple fields and adds the numbered extra items
 * to the list already there.
 */
#include "pix/KitPIXSchemasCobV.h"

#include "platform/ini/IniFiles.h"

#include <cmath>

namespace kit::pix {

namespace {

// Val counts days with the time as the fraction, so floor removes the time: 45000.75 becomes
// 45000.
TDateTime SoDataCobV(TDateTime v) { return TDateTime(std::floor(v.Val)); }

double NumeroIniCobV(const bv::ini::TMemIniFile& ini, const QString& secao, const QString& chave)
{
  return ini.ReadString(secao, chave, QStringLiteral("0")).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

int InteiroIniCobV(const bv::ini::TMemIniFile& ini, const QString& secao, const QString& chave)
{
  // Text that is not a whole number, such as "2.0" or a word, gives 0 without an error.
  return ini.ReadString(secao, chave, QStringLiteral("0")).trimmed().toInt();
}

TDateTime DataHoraIniCobV(const bv::ini::TMemIniFile& ini, const QString& secao, const QString& chave)
{
  const QString t = ini.ReadString(secao, chave).trimmed();
  if (t.isEmpty()) return {};
  // An unreadable date is treated like a blank one, so a single bad entry does not stop the
  // loading of the other keys.
  try {
    return PIXLeDataHora(t);
  } catch (const bv::Exception&) {
    return {};
  }
}

} // namespace

// ---- calendar

void TKitPIXCalendarioCobVBase::SetdataDeVencimento(TDateTime v) { vencimento_ = SoDataCobV(v); }

void TKitPIXCalendarioCobVBase::Clear()
{
  criacao = TDateTime();
  criacao_Bias = 0;
  vencimento_ = TDateTime();
  validadeAposVencimento = 0;
}

bool TKitPIXCalendarioCobVBase::IsEmpty() const
{
  // The bias counts too: a calendar with only criacao_Bias set is not empty.
  return criacao.Val == 0 && criacao_Bias == 0 && vencimento_.Val == 0 && validadeAposVencimento == 0;
}

void TKitPIXCalendarioCobVBase::DoWriteToJSon(TKitJson& o) const
{
  // The bias travels only together with the creation time; without a creation time neither is
  // written.
  if (criacao.Val > 0) EscreveDataHoraZonada(o, QStringLiteral("criacao"), criacao, criacao_Bias, true);
  if (vencimento_.Val > 0) EscreveData(o, QStringLiteral("dataDeVencimento"), vencimento_);
  // Zero passes this test and only a negative number keeps the member out, unlike the dates above,
  // where zero means unset.
  if (validadeAposVencimento >= 0) EscreveInteiro(o, QStringLiteral("validadeAposVencimento"), validadeAposVencimento, true);
}

void TKitPIXCalendarioCobVBase::DoReadFromJSon(const TKitJson& o)
{
  LeDataHoraZonada(o, QStringLiteral("criacao"), criacao, criacao_Bias);
  // Cut to the day again, because this path does not go through SetdataDeVencimento.
  vencimento_ = SoDataCobV(LeDataHoraSimples(o, QStringLiteral("dataDeVencimento")));
  validadeAposVencimento = int32_t(o.Inteiro(QStringLiteral("validadeAposVencimento")));
}

// ---- discounts

void TKitPIXDescontoDataFixa::Setdata(TDateTime v) { data_ = SoDataCobV(v); }

void TKitPIXDescontoDataFixa::Clear()
{
  data_ = TDateTime();
  valorPerc = Currency();
}

void TKitPIXDescontoDataFixa::DoWriteToJSon(TKitJson& o) const
{
  // The date is put without a test for zero, so an entry always carries this member.
  o.Poe(QStringLiteral("data"), TKitJson::DeTexto(PIXData(data_)));
  EscreveValor(o, QStringLiteral("valorPerc"), valorPerc, true);
}

void TKitPIXDescontoDataFixa::DoReadFromJSon(const TKitJson& o)
{
  data_ = SoDataCobV(LeDataHoraSimples(o, QStringLiteral("data")));
  valorPerc = LeValor(o, QStringLiteral("valorPerc"));
}

void TKitPIXDescontosDataFixa::AntesDeAdicionar()
{
  // Compares the count before the new entry goes in: with 2 entries a third is let through, with 3
  // the next one throws.
  if (Count() >= 3) throw EKitPixException(QStringLiteral("Limite de descontoDataFixa atingido (3)"));
}

void TKitPIXDescontosDataFixa::WriteToJSon(TKitJson& objeto) const
{
  // An empty list leaves no member behind, not even an empty array.
  if (IsEmpty()) return;
  TKitJson lista = TKitJson::Lista();
  for (const auto& i : itens_) {
    TKitJson item = TKitJson::Objeto();
    // Calls DoWriteToJSon directly on a fresh object, so each entry becomes an element of the
    // array, and none is left out for being empty.
    i->DoWriteToJSon(item);
    lista.Adiciona(std::move(item));
  }
  objeto.Poe(NomeArray(), std::move(lista));
}

void TKitPIXDesconto::Clear()
{
  modalidade = TKitPIXDescontoModalidade::pdmNenhum;
  valorPerc = Currency();
  descontosDataFixa.Clear();
}

bool TKitPIXDesconto::IsEmpty() const
{
  return modalidade == TKitPIXDescontoModalidade::pdmNenhum && valorPerc == Currency() && descontosDataFixa.IsEmpty();
}

void TKitPIXDesconto::DoWriteToJSon(TKitJson& o) const
{
  // The modality decides alone: without one nothing is written, even if a percentage or dates are
  // filled in.
  if (modalidade == TKitPIXDescontoModalidade::pdmNenhum) return;
  EscreveInteiro(o, QStringLiteral("modalidade"), int(modalidade), true);
  // Modalities from 3 up carry one valorPerc, the lower ones the list of dated discounts. With
  // modality 2, a filled valorPerc is not written.
  if (int(modalidade) >= 3)
    EscreveValor(o, QStringLiteral("valorPerc"), valorPerc, true);
  else
    descontosDataFixa.WriteToJSon(o);
}

void TKitPIXDesconto::DoReadFromJSon(const TKitJson& o)
{
  const int m = int(o.Inteiro(QStringLiteral("modalidade")));
  modalidade = TKitPIXDescontoModalidade(m);
  // The same split as in DoWriteToJSon, since above 2 and from 3 up are equal for whole numbers.
  // Change both together, or a discount will not read back as it was written.
  if (m > 2)
    valorPerc = LeValor(o, QStringLiteral("valorPerc"));
  else
    descontosDataFixa.ReadFromJSon(o);
}

// ---- value group

void TKitPIXCobVValor::Clear()
{
  original = Currency();
  abatimento.Clear();
  desconto.Clear();
  juros.Clear();
  multa.Clear();
}

bool TKitPIXCobVValor::IsEmpty() const
{
  return original == Currency() && abatimento.IsEmpty() && desconto.IsEmpty() && juros.IsEmpty() && multa.IsEmpty();
}

void TKitPIXCobVValor::DoWriteToJSon(TKitJson& o) const
{
  EscreveValor(o, QStringLiteral("original"), original, true);
  abatimento.WriteToJSon(o);
  desconto.WriteToJSon(o);
  juros.WriteToJSon(o);
  multa.WriteToJSon(o);
}

void TKitPIXCobVValor::DoReadFromJSon(const TKitJson& o)
{
  original = LeValor(o, QStringLiteral("original"));
  abatimento.ReadFromJSon(o);
  desconto.ReadFromJSon(o);
  juros.ReadFromJSon(o);
  multa.ReadFromJSon(o);
}

// ---- request

void TKitPIXCobVSolicitada::Clear()
{
  // The qualified call handles the inherited fields; unqualified, it would call this method again
  // without end.
  TKitPIXCobBaseCopiaCola::Clear();
  calendario.Clear();
  devedor.Clear();
  loc.Clear();
  valor.Clear();
}

bool TKitPIXCobVSolicitada::IsEmpty() const
{
  return TKitPIXCobBaseCopiaCola::IsEmpty() && calendario.IsEmpty() && devedor.IsEmpty() && loc.IsEmpty() && valor.IsEmpty();
}

void TKitPIXCobVSolicitada::DoWriteToJSon(TKitJson& o) const
{
  TKitPIXCobBaseCopiaCola::DoWriteToJSon(o);
  calendario.WriteToJSon(o);
  devedor.WriteToJSon(o);
  loc.WriteToJSon(o);
  valor.WriteToJSon(o);
}

void TKitPIXCobVSolicitada::DoReadFromJSon(const TKitJson& o)
{
  TKitPIXCobBaseCopiaCola::DoReadFromJSon(o);
  calendario.ReadFromJSon(o);
  devedor.ReadFromJSon(o);
  loc.ReadFromJSon(o);
  valor.ReadFromJSon(o);
}

// Shared by request and revision. Keys missing from the section do not keep old values: their
// numbers become 0. The loc group is not touched, and neither are e-mail and address when completa
// is false.
void TKitPIXCobVSolicitada::LeSecaoIni(const QString& texto, const QString& s, bool completa)
{
  bv::ini::TMemIniFile ini;
  // PIXLinhasIni supplies the lines, and the parsed INI lives only in this local object.
  ini.SetStrings(PIXLinhasIni(texto));
  Setchave(ini.ReadString(s, QStringLiteral("chave")));
  SetsolicitacaoPagador(ini.ReadString(s, QStringLiteral("solicitacaoPagador")));
  calendario.criacao = DataHoraIniCobV(ini, s, QStringLiteral("criacao"));
  calendario.criacao_Bias = InteiroIniCobV(ini, s, QStringLiteral("criacaoBias"));
  // Goes through the setter so that a time given in the INI is dropped.
  calendario.SetdataDeVencimento(DataHoraIniCobV(ini, s, QStringLiteral("dataDeVencimento")));
  calendario.validadeAposVencimento = InteiroIniCobV(ini, s, QStringLiteral("validadeAposVencimento"));
  valor.original = Currency(NumeroIniCobV(ini, s, QStringLiteral("valorOriginal")));
  // Modalities are given in the INI as their numbers, not their names; a name would be read as 0.
  valor.multa.modalidade = TKitPIXValoresModalidade(InteiroIniCobV(ini, s, QStringLiteral("multaModalidade")));
  valor.multa.valorPerc = Currency(NumeroIniCobV(ini, s, QStringLiteral("multaValorPercentual")));
  valor.juros.modalidade = TKitPIXJurosModalidade(InteiroIniCobV(ini, s, QStringLiteral("jurosModalidade")));
  valor.juros.valorPerc = Currency(NumeroIniCobV(ini, s, QStringLiteral("jurosValorPercentual")));
  valor.abatimento.modalidade = TKitPIXValoresModalidade(InteiroIniCobV(ini, s, QStringLiteral("abatimentoModalidade")));
  valor.abatimento.valorPerc = Currency(NumeroIniCobV(ini, s, QStringLiteral("abatimentoValorPercentual")));
  valor.desconto.modalidade = TKitPIXDescontoModalidade(InteiroIniCobV(ini, s, QStringLiteral("descontoModalidade")));
  valor.desconto.valorPerc = Currency(NumeroIniCobV(ini, s, QStringLiteral("descontoValorPercentual")));
  devedor.Setcpf(ini.ReadString(s, QStringLiteral("devedorCPF")));
  devedor.Setcnpj(ini.ReadString(s, QStringLiteral("devedorCNPJ")));
  devedor.Setnome(ini.ReadString(s, QStringLiteral("devedorNome")));
  // E-mail and address keys are read for the request only; the revision passes false.
  if (completa) {
    devedor.Setemail(ini.ReadString(s, QStringLiteral("devedorEmail")));
    devedor.Setlogradouro(ini.ReadString(s, QStringLiteral("devedorLogradouro")));
    devedor.Setcidade(ini.ReadString(s, QStringLiteral("devedorCidade")));
    devedor.Setuf(ini.ReadString(s, QStringLiteral("devedorUF")));
    devedor.Setcep(ini.ReadString(s, QStringLiteral("devedorCEP")));
  }
  for (int n = 1;; ++n) {
    // Pads the number to three digits: 7 gives infoAdicionais007.
    const QString sec = QStringLiteral("infoAdicionais%1").arg(n, 3, 10, QLatin1Char('0'));
    // The first gap ends the loop: with 001, 002 and 004 present, two items are read and 004 is
    // ignored.
    if (!ini.SectionExists(sec)) break;
    // The list is not cleared before the loop, so loading twice into the same object without Clear
    // adds the items twice.
    TKitPIXInfoAdicional& i = infoAdicionais.New();
    i.Setnome(ini.ReadString(sec, QStringLiteral("nome")));
    i.Setvalor(ini.ReadString(sec, QStringLiteral("valor")));
  }
}

void TKitPIXCobVSolicitada::LoadFromIni(const QString& ini) { LeSecaoIni(ini, QStringLiteral("CobVSolicitada"), true); }

void TKitPIXCobVRevisada::LoadFromIni(const QString& texto)
{
  LeSecaoIni(texto, QStringLiteral("CobVRevisada"), false);
  bv::ini::TMemIniFile ini;
  // Parsed a second time because LeSecaoIni keeps its INI object to itself, and status is a key
  // that only the revision has.
  ini.SetStrings(PIXLinhasIni(texto));
  status = TKitPIXStatusCobranca(InteiroIniCobV(ini, QStringLiteral("CobVRevisada"), QStringLiteral("status")));
}

void TKitPIXCobVRevisada::Clear()
{
  status = TKitPIXStatusCobranca::stcNENHUM;
  TKitPIXCobVSolicitada::Clear();
}

bool TKitPIXCobVRevisada::IsEmpty() const
{
  return TKitPIXCobVSolicitada::IsEmpty() && status == TKitPIXStatusCobranca::stcNENHUM;
}

void TKitPIXCobVRevisada::DoWriteToJSon(TKitJson& o) const
{
  TKitPIXCobVSolicitada::DoWriteToJSon(o);
  EscreveEnum(o, QStringLiteral("status"), status);
}

void TKitPIXCobVRevisada::DoReadFromJSon(const TKitJson& o)
{
  TKitPIXCobVSolicitada::DoReadFromJSon(o);
  status = LeEnum<TKitPIXStatusCobranca>(o, QStringLiteral("status"));
}

// ---- answer

void TKitPIXCobVGerada::SettxId(const QString& v)
{
  // The same id set again does not pass through PIXTxIdAceito, so an id received in an answer can
  // be set back unchanged.
  if (v != txId_) txId_ = PIXTxIdAceito(v, IsBacen());
}

void TKitPIXCobVGerada::Clear()
{
  TKitPIXCobBaseCopiaCola::Clear();
  calendario.Clear();
  devedor.Clear();
  recebedor.Clear();
  loc.Clear();
  valor.Clear();
  txId_.clear();
  revisao_ = 0;
  status = TKitPIXStatusCobranca::stcNENHUM;
}

bool TKitPIXCobVGerada::IsEmpty() const
{
  // A revision number other than 0 is enough to make the answer count as filled.
  return TKitPIXCobBaseCopiaCola::IsEmpty() && calendario.IsEmpty() && devedor.IsEmpty() && recebedor.IsEmpty() &&
         loc.IsEmpty() && valor.IsEmpty() && txId_.isEmpty() && revisao_ == 0 && status == TKitPIXStatusCobranca::stcNENHUM;
}

void TKitPIXCobVGerada::DoWriteToJSon(TKitJson& o) const
{
  TKitPIXCobBaseCopiaCola::DoWriteToJSon(o);
  calendario.WriteToJSon(o);
  devedor.WriteToJSon(o);
  recebedor.WriteToJSon(o);
  loc.WriteToJSon(o);
  valor.WriteToJSon(o);
  EscreveTexto(o, QStringLiteral("txid"), txId_, true);
  EscreveInteiro(o, QStringLiteral("revisao"), revisao_, true);
  // Written as text through PIXStatusCobrancaToString, whereas the revision uses EscreveEnum for
  // the same enumeration.
  EscreveTexto(o, QStringLiteral("status"), PIXStatusCobrancaToString(status), true);
}

void TKitPIXCobVGerada::DoReadFromJSon(const TKitJson& o)
{
  TKitPIXCobBaseCopiaCola::DoReadFromJSon(o);
  calendario.ReadFromJSon(o);
  devedor.ReadFromJSon(o);
  recebedor.ReadFromJSon(o);
  loc.ReadFromJSon(o);
  valor.ReadFromJSon(o);
  // Stored as received, without PIXTxIdAceito, so the form of an id does not stop the reading of
  // an answer.
  txId_ = o.Texto(QStringLiteral("txid"));
  revisao_ = int32_t(o.Inteiro(QStringLiteral("revisao")));
  status = LeEnum<TKitPIXStatusCobranca>(o, QStringLiteral("status"));
}

} // namespace kit::pix
