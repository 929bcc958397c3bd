-- The marks of a delivery item may be left unset by the station that writes it: an item whose cancelled
-- mark is unset is no live item, one whose stock marks are unset was never moved.
alter table produtoentrega alter column cancelado drop not null;
alter table produtoentrega alter column baixouestoque drop not null;
alter table produtoentrega alter column voltouestoque drop not null;
