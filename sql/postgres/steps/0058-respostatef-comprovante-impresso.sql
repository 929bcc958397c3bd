-- When the card slip of a TEF answer was printed for the sale it paid. The finishing prints it, or, for a
-- sale the till finished at its next start, the start that confirms the card: a slip marked is never
-- printed again by either road.
alter table respostatef add column if not exists comprovanteimpresso timestamp without time zone;
