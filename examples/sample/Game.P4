Planet	Owner	Starbase	Report Age	Population	Value	Production	Mines	Factories	Defense	Surface Ironium	Surface Boranium	Surface Germanium	Ironium Rate	Boranium Rate	Germanium Rate	Ironium Conc	Boranium Conc	Germanium Conc	Resources	Gravity	Temperature	Radiation	Original Gravity	Original Temperature	Original Radiation	Terraformed Value	Capacity	Scanner	Penetrating Scanner	Driver Warp	Fleets	Starbase Damage	Gate Range	Gate Mass	Defenses	Growth	
Orarum			3		-22%															6.42g	92°C	88mR	6.42g	92°C	88mR	76%	0%	0	0	0	0	0	0	0	0	0	
Deneis			8		-34%															0.56g	80°C	46mR	0.56g	80°C	46mR	72%	0%	0	0	0	0	0	0	0	0	0	
Nova, Minor	Humanoids		3	17300	-36%															0.77g	120°C	82mR	0.77g	120°C	82mR	50%	0%	0	0	0	0	0	0	0	0	0	
Faluara	Humanoids	Lighthouse	7	0	-16%															0.82g	80°C	72mR	0.82g	80°C	72mR	85%	0%	0	0	0	0	0	800	120	0	0	
Goryion	Nucleotids		0	123000	82%	Factories	60	120	0%	424	1717	2399	5	56	9	9	94	15	243	0.91g	-92°C	75mR	0.91g	-104°C	73mR	100%	15%	65	0	0	1	0	0	0	0	6200	
Kesenum	Nucleotids	Death Star	0	368300	99%	Defenses	360	216	57.5%	822	3506	497	313	403	216	87	112	60	540	0.96g	-48°C	76mR	0.96g	-48°C	76mR	100%	37%	95	0	0	1	0	0	0	86	29500	
Ishus			0		-45%															3.19g	92°C	38mR	3.19g	92°C	38mR	42%	0%	0	0	0	0	0	0	0	0	0	
Kesenax	Rabbitoids		0	81600	-45%															0.34g	-16°C	25mR	0.33g	-20°C	24mR	-24%	0%	0	0	0	0	0	0	0	0	0	
Ærø	Rabbitoids		2	60000	-45%
Praanis	Insectoids	Starter Colony	4	56000	-6%															0.15g	-140°C	81mR	0.15g	-140°C	81mR	95%	0%	0	0	0	0	0	250	120	0	0	
Atheth	Rabbitoids	Fort Knox	7	250700	-40%															0.73g	40°C	35mR	0.73g	40°C	35mR	-4%	0%	0	0	0	0	0	500	-1	0	0	
Goraion	Rabbitoids	Lighthouse	0	0	-4%															4.62g	56°C	88mR	4.62g	56°C	88mR	96%	0%	0	0	0	0	0	100	120	0	0	
Solisum	Insectoids		2	94100	-28%															1.80g	104°C	75mR	1.80g	104°C	70mR	66%	0%	0	0	0	0	0	0	0	0	0	
Meryine	Rabbitoids	Starter Colony	3	109700	-45%															0.70g	92°C	35mR	0.66g	100°C	37mR	-4%	0%	0	0	0	0	0	-1	300	0	0	
