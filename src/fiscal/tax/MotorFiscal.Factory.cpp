#include "fiscal/tax/MotorFiscal.Factory.h"

#include "fiscal/tax/MotorFiscal.Calculo.Federais.h"
#include "fiscal/tax/MotorFiscal.Calculo.ICMS.h"
#include "fiscal/tax/MotorFiscal.Calculo.CBS.h"
#include "fiscal/tax/MotorFiscal.Calculo.IBS.h"
#include "fiscal/tax/MotorFiscal.Calculo.Seletivo.h"
#include "fiscal/tax/MotorFiscal.Calculo.TribRegular.h"
#include "fiscal/tax/MotorFiscal.Util.h"

namespace motorfiscal {

QString CodigoSituacao(const QString& Codigo)
{
  const QString c = Apara(Codigo);
  return c.size() >= 3 ? c.right(2) : c;
}

Calculador ObterCalculoICMS(const TItemFiscal& Item, TRegimeTributario Regime)
{
  if (Regime == TRegimeTributario::rtSimplesNacional) return std::make_shared<TCalculoICMSSN>();
  const QString c = CodigoSituacao(Item.ICMS.CstCsosn);
  if (c == u"00") return std::make_shared<TCalculoICMS00>();
  if (c == u"02") return std::make_shared<TCalculoICMSMono02>();
  if (c == u"15") return std::make_shared<TCalculoICMSMono15>();
  if (c == u"53") return std::make_shared<TCalculoICMSMono53>();
  if (c == u"61") return std::make_shared<TCalculoICMSMono61>();
  if (c == u"10") return std::make_shared<TCalculoICMS10>();
  if (c == u"20") return std::make_shared<TCalculoICMS20>();
  if (c == u"30") return std::make_shared<TCalculoICMS30>();
  if (c == u"40" || c == u"41" || c == u"50") return std::make_shared<TCalculoICMS40_50>();
  if (c == u"51") return std::make_shared<TCalculoICMS51>();
  if (c == u"60") return std::make_shared<TCalculoICMS60>();
  if (c == u"70") return std::make_shared<TCalculoICMS70>();
  return std::make_shared<TCalculoICMS90>();
}

std::vector<Calculador> ObterCalculadores(const TItemFiscal& Item, const TPerfilFiscal& Emitente,
                                          const TOperacaoFiscal& Operacao)
{
  using enum TTipoImposto;
  const TTributos t = Operacao.Tributos;
  std::vector<Calculador> l;
  l.reserve(10);
  if (t.Contem(tiIPI)) l.push_back(std::make_shared<TCalculoIPI>());
  if (t.Contem(tiICMS)) l.push_back(ObterCalculoICMS(Item, Emitente.Regime));
  if (t.Contem(tiDIFAL)) l.push_back(std::make_shared<TCalculoDIFAL>());
  if (t.Contem(tiPISCOFINS)) l.push_back(std::make_shared<TCalculoPISCOFINS>());
  if (t.Contem(tiISS)) l.push_back(std::make_shared<TCalculoISS>());
  if (t.Contem(tiRetencoes)) l.push_back(std::make_shared<TCalculoRetencoes>());
  if (t.Contem(tiIS)) l.push_back(std::make_shared<TCalculoSeletivo>());
  if (t.Contem(tiIBSCBS)) {
    l.push_back(std::make_shared<TCalculoIBS>());
    l.push_back(std::make_shared<TCalculoCBS>());
    l.push_back(std::make_shared<TCalculoTribRegular>());
  }
  return l;
}

} // namespace motorfiscal
